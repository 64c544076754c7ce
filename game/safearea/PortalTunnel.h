#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace ninefold {

/// A tunnel entrance with a choice panel: standing in it offers the start of the current
/// circle's farm or story tunnel.
class PortalTunnel : public nf::Behaviour {
    NF_OBJECT(PortalTunnel, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<PortalTunnel>& type) {
        type.Field("panel", &PortalTunnel::panel)
            .Field("bigInteractionButton", &PortalTunnel::bigInteractionButton)
            .Field("isStory", &PortalTunnel::isStory)
            .Field("startButtons", &PortalTunnel::startButtons);
    }

    nf::Ref<nf::SceneObject> panel;                 ///< the panel with the start button
    nf::Ref<nf::SceneObject> bigInteractionButton;  ///< a large button over the entrance
    bool isStory = false;                           ///< story entrance, else farm entrance
    /// The buttons that start this entrance's tunnel (the panel's, the large one).
    std::vector<nf::Ref<nf::Button>> startButtons;

    /// Starts the farm tunnel.
    void StartFarm();
    /// Starts the story tunnel.
    void StartStory();

protected:
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerExit(nf::SceneObject& other) override;

private:
    void StartTunnel();
    void ShowChoice(bool show);
};

}  // namespace ninefold
