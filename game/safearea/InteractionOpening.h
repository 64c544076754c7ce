#pragma once

#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/common/GameTypes.h"
#include "game/safearea/AllSafeAreaInteractionsController.h"

namespace ninefold {

/// An interaction point of the safe area (statue, shop, skin booth, circle selection): its
/// buttons show while the character stands next to it, and a click opens its panel, closing
/// every other one.
class InteractionOpening : public nf::Behaviour {
    NF_OBJECT(InteractionOpening, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<InteractionOpening>& type) {
        type.Field("interactionButton", &InteractionOpening::interactionButton)
            .Field("largeInteractionArea", &InteractionOpening::largeInteractionArea)
            .Field("interactionsController", &InteractionOpening::interactionsController)
            .Field("activatedInteraction", &InteractionOpening::activatedInteraction)
            .Field("interactionType", &InteractionOpening::interactionType);
    }

    nf::Ref<nf::Button> interactionButton;     ///< the small button shown next to the point
    nf::Ref<nf::Button> largeInteractionArea;  ///< a large invisible button doing the same
    nf::Ref<AllSafeAreaInteractionsController> interactionsController;  ///< the panel switch
    nf::Ref<nf::SceneObject> activatedInteraction;            ///< the panel this point opens
    InteractionType interactionType = InteractionType::None;  ///< which tutorial hint it shows
    /// Called when the panel is opened; missing until the first subscription.
    std::optional<std::vector<nf::Action>> InteractionIsOpen;

    /// Adds a listener called each time the panel is opened.
    void InteractionIsOpenAddListner(const nf::Action& call);
    /// Removes a listener added before.
    void InteractionIsOpenRemoveListner(const nf::Action& call);
    /// Adds a call to the clicks of both buttons.
    void InteractionButtonAddOnClickListner(const nf::Action& call);
    /// What a click on either button does: tells the listeners, then opens this point's panel
    /// and closes every other one.
    void OpenInteraction();

protected:
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerExit(nf::SceneObject& other) override;

private:
    void SetButtonsActive(bool active);
};

}  // namespace ninefold
