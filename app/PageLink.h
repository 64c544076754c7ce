#pragma once

#include <array>
#include <cstdint>

namespace nf {
class World;
}

namespace ninefold::app {

/// What the browser page and the game tell each other around every frame, in the build for
/// the browser: the page hands over what SDL cannot read there (the orientation sensor, the
/// browser's back), the game hands back its figures and asks for the store to be kept.
class PageLink {
public:
    /// Before a frame: the page's tilt reading and back presses reach the input.
    void BeforeFrame(nf::World& world);
    /// After a frame that took `workMs` of the game's own time: the page's figures, and the
    /// data folder copied to the browser's lasting storage when the store wrote something.
    void AfterFrame(nf::World& world, double workMs);
    /// The game has ended with this exit code.
    static void Ended(int code);

private:
    static constexpr std::size_t kFramesAveraged = 120;
    std::array<double, kFramesAveraged> workMs_{};
    double workSum_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t savedChanges_ = 0;
};

}  // namespace ninefold::app
