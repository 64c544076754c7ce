#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldService.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"

struct SDL_Renderer;

namespace nf {

class Button;
class Canvas;
class ModalPanel;
class TextInput;
class UiControl;
class UiElement;

/// The interface of a world: it lays out the enabled canvases on the render system's output,
/// routes the pointer and the keyboard to their elements and draws them over the scene.
///
/// Pointer positions are output pixels (window pixels, unless the window is high-DPI), origin
/// top-left. A press goes to the topmost element under it that catches taps, then to the
/// nearest control on that element's object or above it; with no control there, the interface
/// just keeps it (a full-screen cover swallows every tap this way). A control fires when the
/// press is released over it. A press that no element catches is a tap on the world: the
/// picker names the object under the pointer, and every active behaviour on it gets OnTap, at
/// once. Everything is laid out again at each call, so a tap always meets what is on screen.
///
/// An open ModalPanel is laid out over everything else and takes every press: one on its dim
/// (outside the panel's own elements) closes it when the panel allows that, on release. The
/// system's back, each frame it is pressed, goes to the latest view's back button that a tap
/// would reach (with a panel open, only one drawn over the panel layer), else to the open panel.
class UiSystem final : public WorldService {
public:
    /// The render pass order the interface draws at, after the scene's sprites.
    static constexpr int kRenderPassOrder = 100;
    /// The pointer number Click uses, apart from any real finger.
    static constexpr int kClickPointer = -1;
    /// Names the scene object under a point in output pixels, or empty.
    using WorldPicker = std::function<std::vector<Ref<SceneObject>>(Vec2 screenPx)>;

    explicit UiSystem(World& world);
    ~UiSystem() override;

    /// A press of pointer `pointer` (a finger, or the mouse as 0) at a point in output pixels.
    void PointerDown(float x, float y, int pointer = 0);
    /// The pointer moved while pressed; a slider that the press began on follows it.
    void PointerMove(float x, float y, int pointer = 0);
    /// The pointer was released; the control the press began on fires if it is still under it.
    void PointerUp(float x, float y, int pointer = 0);
    /// Text typed on the keyboard (an SDL text input event), for the focused text field.
    void TextInput(std::string_view utf8);
    /// A key pressed (an SDL_Keycode), for the focused text field's editing keys.
    void KeyDown(std::int32_t keycode);

    /// True when an element under the point catches taps: presses there are the interface's.
    bool PointerOverUi(float x, float y);
    /// Sets who names the world object under a tap that the interface does not catch.
    void SetWorldPicker(WorldPicker picker) { picker_ = std::move(picker); }

    /// The first active interface object of that name, on any enabled canvas, or empty.
    Ref<SceneObject> FindElement(std::string_view name);
    /// Taps the middle of the named element through the normal routing (press, then release).
    /// True when what caught the tap is that element, lies inside it or holds it (the button
    /// of a caption); false, with a logged warning, when there is no such element or something
    /// else caught the tap.
    bool Click(std::string_view name);
    /// True when a click on the named element would land on it: it is there and nothing (a
    /// fading cover, a panel on top) would catch the tap first. Asks quietly, taps nothing.
    bool Clickable(std::string_view name);
    /// Taps the middle of an element, as a finger would, when the tap would land on it (as
    /// Clickable asks); quietly does nothing otherwise. Keys that stand for a button (the
    /// system's back) press it this way, so they never reach through a panel on top.
    bool Tap(const SceneObject& element);

    /// The text field with the keyboard focus, or empty.
    Ref<class TextInput> Focused() const { return focused_; }
    /// Gives the keyboard focus to a text field, or takes it away with null.
    void Focus(class TextInput* input);

    /// The interface's typefaces (their folder can be changed there).
    Fonts& GetFonts() { return fonts_; }
    /// Lays every enabled canvas out on the current output now (the pointer calls and drawing
    /// do this themselves).
    void Layout();
    /// Draws the canvases with `renderer` on an output of that size: the render pass.
    void Draw(SDL_Renderer& renderer, int width, int height);

    /// Called by canvases as they become active and enabled, and stop being so.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    /// The open modal panel, or empty.
    Ref<ModalPanel> TopPanel() const { return topPanel_; }
    /// Called by a panel as it becomes active and enabled: it is the open one, and the panel open
    /// before it is closed (its object deactivated).
    void OpenPanel(ModalPanel& panel);
    /// Called by a panel as it stops being active and enabled.
    void ClosePanel(ModalPanel& panel);

    /// A button the system's back presses while no panel is open (a view's pause or resume
    /// button); the latest added that a tap would reach gets it.
    void AddBackButton(Button& button);
    void RemoveBackButton(Button& button);
    /// Does what a press of the system's back does: taps the latest back button that a tap
    /// reaches, else closes the open panel (or only swallows the press, for a panel that must be
    /// answered). True when something took the press.
    bool PressBack();
    /// Hands this frame's back press (Input::BackPressed) to PressBack, after the behaviours'
    /// frame steps, and takes it when it was used.
    void LateFrame() override;

private:
    struct Node {
        SceneObject* object;  // laid out now; valid for the current call only
        PixelRect rect;
    };
    struct Hit {
        UiElement* element = nullptr;  // the topmost element that catches, or null
        UiControl* control = nullptr;  // the control that handles it, or null
    };

    void LayoutOn(float width, float height);
    void LayoutObject(SceneObject& object, const PixelRect& parent, float canvasScale,
                      Vec2 parentScale, Color parentTint, bool canvasRoot);
    Hit HitTest(Vec2 point) const;
    // Whether the object holds a modal panel that is open or opening: it is laid out apart.
    static bool HoldsPanel(const SceneObject& object);
    // Whether a tap at the middle of the laid-out target lands on it; names what it lands on.
    bool Lands(const SceneObject& target, Vec2& center, std::string& landedOn);
    void TapWorld(Vec2 point);
    bool RendererAlive() const;

    Fonts fonts_;
    UiPainter painter_;
    int passId_ = 0;
    std::vector<Ref<Canvas>> canvases_;          // enabled ones, in the order they were enabled
    std::vector<Node> nodes_;                    // every laid-out object, in drawing order
    std::vector<UiElement*> elements_;           // every laid-out element, in drawing order
    std::map<int, Ref<UiControl>> captured_;     // the control each held press began on
    std::map<int, Ref<ModalPanel>> dimPresses_;  // the panel whose dim each held press began on
    Ref<ModalPanel> topPanel_;                   // the open panel
    std::vector<Ref<Button>> backButtons_;       // in the order they were added
    Ref<class TextInput> focused_;
    WorldPicker picker_;
    const SDL_Renderer* lastRenderer_ = nullptr;
    int lastFrame_ = -1;  // the render system's frame count at the last draw
    bool drawing_ = false;
};

}  // namespace nf
