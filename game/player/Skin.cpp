/*
 * Lists a skin's authored fields for reflection and keeps its open flag in the preferences store,
 * so two records with the same skinName share one flag.
 */
#include "game/player/Skin.h"

#include "game/common/RunningWorld.h"

namespace ninefold {

void Skin::Reflect(nf::TypeBuilder<Skin>& type) {
    type.Field("skinSprite", &Skin::skinSprite)
        .Field("skinName", &Skin::skinName)
        .Field("skinDescription", &Skin::skinDescription)
        .Field("skinDescriptionName", &Skin::skinDescriptionName);
}

bool Skin::SkinIsOpen() const {
    return RunningPrefs().GetInt(OpenKey(), 0) != 0;
}

void Skin::SkinIsOpen(bool value) {
    RunningPrefs().SetInt(OpenKey(), value ? 1 : 0);
}

}  // namespace ninefold
