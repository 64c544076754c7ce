// A sprite file (assets/sprites/NAME.svg, or NAME.png when the input starts like one) whose size
// the sprite library reads before anything is rasterised.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/SpriteLibrary.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ninefold::fuzz::FuzzAssets assets("sprites");
    static const char kPng[] = "\x89PNG";
    const bool png = size >= 4 && std::memcmp(data, kPng, 4) == 0;
    std::remove((assets.Root() + "/sprites/FuzzInput.svg").c_str());
    std::remove((assets.Root() + "/sprites/FuzzInput.png").c_str());
    assets.Write(png ? "FuzzInput.png" : "FuzzInput.svg", data, size);
    auto world = ninefold::fuzz::MakeWorld(assets.Root());
    const auto sprite = world->Service<nf::SpriteLibrary>().Load("FuzzInput");
    // The rasteriser turns the size into pixels: only a finite, positive one is a size.
    const nf::Vec2 got = sprite->Size();
    if (!(std::isfinite(got.x) && std::isfinite(got.y) && got.x > 0 && got.y > 0)) abort();
    return 0;
}
