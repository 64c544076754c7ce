#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace ninefold::fuzz {

/// An assets folder a fuzz target writes its input into, made in the temporary folder on first
/// use and removed at exit. The shipped assets' folders are linked in, except `own` ("data",
/// "templates", "text", "audio" or "sprites"), which is a real folder of links to the shipped
/// files of that kind, so the input sits beside them and may refer to them by name.
class FuzzAssets {
public:
    explicit FuzzAssets(const std::string& own);
    ~FuzzAssets();
    FuzzAssets(const FuzzAssets&) = delete;
    FuzzAssets& operator=(const FuzzAssets&) = delete;

    /// The assets folder to give a world.
    const std::string& Root() const { return root_; }
    /// Replaces `own`/`file` with the input bytes.
    void Write(const std::string& file, const std::uint8_t* data, std::size_t size) const;

private:
    std::string root_;
    std::string own_;
};

/// A fresh world over `assetsRoot` that knows the game's types, sprites and audio: its log goes
/// nowhere (every input is bad data, and a console line per run would cost more than the run),
/// its seeds are fixed and its preferences live in memory.
std::unique_ptr<nf::World> MakeWorld(const std::string& assetsRoot);

}  // namespace ninefold::fuzz
