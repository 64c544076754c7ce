// A data asset file (assets/data/NAME.json) as the asset library loads it by name, beside the
// shipped ones so that its references resolve.
#include "engine/platform/Assets.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ninefold::fuzz::FuzzAssets assets("data");
    assets.Write("FuzzInput.json", data, size);
    auto world = ninefold::fuzz::MakeWorld(assets.Root());
    world->GetAssets().LoadData("FuzzInput");
    return 0;
}
