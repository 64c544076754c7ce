#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ninefold {

/// A height mark in a layer: the first time the character climbs to it, its power-up form ends.
/// It fires at most once in its life.
class PlayerChecker : public nf::Behaviour {
    NF_OBJECT(PlayerChecker, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<PlayerChecker>& type) {
        type.Field("oneTime", &PlayerChecker::oneTime);
    }

    nf::Ref<nf::SceneObject> player;  ///< the object tagged "Player" when the checker was enabled
    bool oneTime = false;             ///< set once the checker has fired

protected:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace ninefold
