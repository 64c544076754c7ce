#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiElement.h"

namespace nf {

/// A panel that, while its object is active, is the interface's one modal layer: a dim over
/// the whole output with the object's tree on it, drawn over every screen and heads-up display.
///
/// Wherever the object sits (on a canvas of its own or deep in a screen's tree), the interface
/// lays it out as a tree of its own over the whole output (a rectangle on the object is
/// ignored), as a canvas of order kSortingOrder: a full-screen fade or an advert of a higher
/// order still draws over it. The dim catches every tap the panel's own elements do not, so
/// nothing under it is reachable: no button, no world object, no steering press.
///
/// One panel is open at a time: activating a panel's object while another is open closes the
/// other (its object is deactivated), as a screen that switches between panels expects; so a
/// template holding a panel is authored hidden, or its copy would open at once. The
/// system's back closes the open panel, and reaches no view's back button under it
/// (UiSystem::AddBackButton); only a screen drawn over the panel layer gets it first.
class ModalPanel final : public UiElement {
    NF_OBJECT(ModalPanel, UiElement)

public:
    static void Reflect(TypeBuilder<ModalPanel>& type) {
        type.Field("closeButton", &ModalPanel::closeButton)
            .Field("closeOnBack", &ModalPanel::closeOnBack)
            .Field("closeOnDimTap", &ModalPanel::closeOnDimTap)
            .Field("dimColor", &ModalPanel::dimColor);
    }

    /// The order of canvas the open panel draws as.
    static constexpr int kSortingOrder = 90;

    /// The panel's close button: a click on it deactivates the panel's object, and the back and
    /// a tap on the dim press it, so the screen's own handlers of it run as for a finger; empty:
    /// those deactivate the object themselves.
    Ref<Button> closeButton;
    /// The system's back closes the panel; false: a question that must be answered with one of
    /// its own buttons (the back is still taken, so it never reaches what lies under the panel).
    bool closeOnBack = true;
    /// A tap on the dim, outside every element of the panel, closes it.
    bool closeOnDimTap = false;
    /// The dim over everything under the panel; opaque enough that no text shows through.
    Color dimColor{0.055f, 0.043f, 0.063f, 0.985f};

    bool CatchesTaps() const override { return true; }
    /// Closes the panel as its close button would (the button is pressed through the interface),
    /// or deactivates its object when it has none.
    void Close();

protected:
    /// The panel opens: any other open panel closes.
    void OnEnable() override;
    void OnDisable() override;
    void Draw(UiPainter& painter) override;

private:
    void Hide();
};

}  // namespace nf
