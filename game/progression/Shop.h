#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/safearea/InteractionOpening.h"

namespace ninefold {

/// The safe area's shop stall: the character walking up says so, its interaction buttons open
/// the shop screen, and walking away closes it.
class Shop : public nf::Behaviour {
    NF_OBJECT(Shop, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Shop>& type) {
        type.Field("shop", &Shop::shop)
            .Field("gameView", &Shop::gameView)
            .Field("interactionOpening", &Shop::interactionOpening);
    }

    nf::Ref<nf::SceneObject> shop;                   ///< the shop screen
    nf::Ref<nf::SceneObject> gameView;               ///< the in-game screen, hidden under the shop
    nf::Ref<InteractionOpening> interactionOpening;  ///< the stall's interaction buttons

    /// Shows the shop screen and hides the in-game screen.
    void OnActiveInteractButtonClick();

protected:
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerExit(nf::SceneObject& other) override;
};

}  // namespace ninefold
