/*
 * Builds a temporary assets folder out of links to the shipped one, and worlds that read from it.
 * A fuzz target writes its input through FuzzAssets, then passes the folder's root to MakeWorld,
 * so the input must be written before the world loads it.
 */
#include "fuzz/FuzzWorld.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/RegisterGameTypes.h"

namespace ninefold::fuzz {

namespace fs = std::filesystem;

FuzzAssets::FuzzAssets(const std::string& own) : own_(own) {
    std::string pattern = (fs::temp_directory_path() / "ninefold-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the root is copied from the pattern only afterwards.
    if (!mkdtemp(pattern.data())) abort();
    root_ = pattern;
    const fs::path shipped = NINEFOLD_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const fs::path to = fs::path(root_) / entry.path().filename();
        if (entry.path().filename() != own) {
            fs::create_symlink(entry.path(), to);
            continue;
        }
        fs::create_directory(to);
        for (const auto& file : fs::directory_iterator(entry.path()))
            fs::create_symlink(file.path(), to / file.path().filename());
    }
    // Does nothing when the loop already made the folder; otherwise Write would have nowhere to
    // put its file.
    fs::create_directories(fs::path(root_) / own);
}

FuzzAssets::~FuzzAssets() {
    std::error_code ignored;
    // Removes the links themselves, not the shipped files they point to; the error code keeps a
    // failure from throwing out of the destructor.
    fs::remove_all(root_, ignored);
}

void FuzzAssets::Write(const std::string& file, const std::uint8_t* data, std::size_t size) const {
    // The name may be a link to a shipped file (the translation file is fuzzed under its own
    // name): drop the link first, so the input is written beside the shipped files, never
    // through into them.
    const fs::path path = fs::path(root_) / own_ / file;
    std::error_code ignored;
    // A file that is not there yet is no error.
    fs::remove(path, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) abort();
}

std::unique_ptr<nf::World> MakeWorld(const std::string& assetsRoot) {
    nf::WorldOptions options;
    options.consoleLog = false;
    options.assetsRoot = assetsRoot;
    // Fixed seeds let the same input take the same path again.
    options.randomSeed = 1;
    options.clockSeed = 1;
    auto world = std::make_unique<nf::World>(options);
    RegisterGameTypes(world->Types());
    world->Service<nf::SpriteLibrary>();
    nf::RegisterAudioTypes(*world);
    return world;
}

}  // namespace ninefold::fuzz
