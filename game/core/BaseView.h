#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ninefold {

/// A screen panel. It holds no logic: its buttons call its click handlers, which call the slots
/// the current state filled.
class BaseView : public nf::Behaviour {
    NF_OBJECT(BaseView, nf::Behaviour)

public:
    /// Activates the view's own scene object.
    virtual void ShowView();
    /// Deactivates the view's own scene object.
    virtual void HideView();

protected:
    /// A button of the view and the click handler it calls.
    struct ButtonBinding {
        nf::Ref<nf::Button> button;
        nf::Action handler;
    };
    /// The view's buttons and their handlers; they are listened to while the view is enabled.
    virtual std::vector<ButtonBinding> Bindings() = 0;
    /// The button the system's back presses while the view is shown and no panel is open over
    /// it, or none.
    virtual nf::Ref<nf::Button> BackButton() { return {}; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ninefold
