#pragma once

#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/player/Skin.h"

namespace ninefold {

/// The character's skins, authored as "ListOfSkinsSO". A skin's index in the list is its id
/// everywhere: in the booth, in the stored "currentCharacterSkin" and in the quest givers' gifts.
/// Index 0 is the look worn when nothing was chosen. A list that loads is never empty.
class ListOfSkinsSO : public nf::DataAsset {
    NF_OBJECT(ListOfSkinsSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<ListOfSkinsSO>& type) {
        type.Field("skins", &ListOfSkinsSO::skins);
    }

    /// The skin worn when nothing (or nothing valid) was chosen.
    static constexpr int kDefaultSkin = 0;
    /// The quest givers of circle c give skins c + 1 and c + 2, so nine circles need 0..10.
    static constexpr int kMinimumSkins = 11;

    std::vector<Skin> skins;

    std::vector<Skin>& Skins() { return skins; }
    const std::vector<Skin>& Skins() const { return skins; }
    int Count() const { return static_cast<int>(skins.size()); }
    /// True when `skinId` is an index of the list.
    bool Contains(int skinId) const { return skinId >= 0 && skinId < Count(); }
    /// The skin at `skinId`, or null outside the list (the caller says what it wanted it for).
    Skin* GetSkin(int skinId) { return Contains(skinId) ? &skins[skinId] : nullptr; }
    const Skin* GetSkin(int skinId) const { return Contains(skinId) ? &skins[skinId] : nullptr; }

    /// Refuses an empty list; names every other authoring mistake (too few skins for the quest
    /// givers, a skin without a name or a picture, two skins sharing a name).
    bool OnLoaded(nf::Log& log) override;
};

}  // namespace ninefold
