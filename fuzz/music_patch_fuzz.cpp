// A music loop (assets/audio/NAME.json with a "tempo"): read, and its first second made when
// accepted, the way the game starts a track before the rest of it is mixed.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/MusicPatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nf::Json json = nf::Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    nf::MusicPatch patch;
    std::string error;
    if (!nf::MusicPatch::Read(json, patch, error)) return 0;
    nf::MusicRender render(patch);
    render.RenderUntil(static_cast<std::size_t>(render.Rate()));
    const std::size_t ready = std::min(render.Ready(), render.Samples().size());
    for (std::size_t i = 0; i < ready; ++i) {
        if (!std::isfinite(render.Samples()[i])) abort();
    }
    return 0;
}
