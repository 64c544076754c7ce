// A synthesised sound (assets/audio/NAME.json without a "tempo"): read, and made when accepted.
#include <cmath>
#include <cstdlib>

#include "engine/audio/SynthPatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nf::Json json = nf::Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    nf::SynthPatch patch;
    std::string error;
    if (!nf::SynthPatch::Read(json, patch, error)) return 0;
    const auto samples = patch.Render();
    if (samples.size() != patch.Length()) abort();
    for (const float sample : samples) {
        if (!std::isfinite(sample)) abort();
    }
    return 0;
}
