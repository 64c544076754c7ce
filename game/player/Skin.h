#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/Sprite.h"

namespace ninefold {

/// One entry of the skin list: the character's picture and the name its translation keys and
/// its preferences key are built from. Whether it is open lives in the preferences store, under
/// "skin" + its name.
class Skin {
    NF_RECORD(Skin)

public:
    static void Reflect(nf::TypeBuilder<Skin>& type);

    /// Prefix of the preferences key that says whether a skin is open.
    static constexpr const char* keyP = "skin";

    nf::Ref<nf::Sprite> skinSprite;   ///< the character's picture in this skin
    std::string skinName;             ///< prefix of its translation keys, part of its store key
    std::string skinDescription;      ///< authored for the designers; nothing reads it
    std::string skinDescriptionName;  ///< authored for the designers; nothing reads it

    const nf::Ref<nf::Sprite>& SkinSprite() const { return skinSprite; }
    const std::string& SkinName() const { return skinName; }
    const std::string& SkinDescription() const { return skinDescription; }
    const std::string& SkinDescriptionName() const { return skinDescriptionName; }

    /// True when the store holds a value other than 0 under "skin" + name (missing is locked).
    bool SkinIsOpen() const;
    /// Stores 1 for open and 0 for locked.
    void SkinIsOpen(bool value);
    /// The preferences key of the open flag: "skin" + name.
    std::string OpenKey() const { return keyP + skinName; }
};

}  // namespace ninefold
