/*
 * Lays out, draws and feeds input to a world's interface. A layout flattens the active canvases
 * and the open panel into lists in drawing order; Draw walks the elements forwards and HitTest
 * backwards, so what is drawn last is tapped first. Pointer events lay out afresh before testing,
 * and a pressed control keeps its pointer until release. A press that hits no element is offered
 * to the world's objects. At most one panel is on top and one text input has the focus.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/HookAccess.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiElement.h"

namespace nf {

namespace {

// An object counts as inside itself.
bool IsInside(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        if (at == &ancestor) return true;
    }
    return false;
}

}  // namespace

UiSystem::UiSystem(World& world)
    : WorldService(world),
      fonts_(world.GetLog()),
      painter_(fonts_, [this] { return RendererAlive(); }) {
    passId_ = world.Service<RenderSystem>().AddPass(
        kRenderPassOrder,
        [this](SDL_Renderer& renderer, int width, int height) { Draw(renderer, width, height); });
}

UiSystem::~UiSystem() {
    // The pass calls back into this object, so it must not outlive it. Without a render system
    // there is nothing to remove.
    if (auto* render = GetWorld().FindService<RenderSystem>()) render->RemovePass(passId_);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // References whose canvas is gone are swept out along the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::OpenPanel(ModalPanel& panel) {
    const Ref<ModalPanel> before = topPanel_;
    // The new panel takes its place before the old one is switched off, so a ClosePanel for the
    // old one during that step leaves the new one alone.
    topPanel_ = Ref<ModalPanel>(&panel);
    if (before && before.Get() != &panel && before->IsActiveAndEnabled()) {
        GetWorld().GetLog().Info("The panel \"{0}\" closes for \"{1}\"", before->Owner().Name(),
                                 panel.Owner().Name());
        before->Owner().SetActive(false);
    }
}

void UiSystem::ClosePanel(ModalPanel& panel) {
    // Only the current top panel clears the slot; a replaced panel closing late changes nothing.
    if (topPanel_.Get() == &panel) topPanel_ = {};
}

void UiSystem::AddBackButton(Button& button) {
    backButtons_.emplace_back(button);
}

void UiSystem::RemoveBackButton(Button& button) {
    std::erase_if(backButtons_, [&](const Ref<Button>& b) { return !b || b.Get() == &button; });
}

bool UiSystem::PressBack() {
    // A back button that a tap reaches while a panel is open lies on a screen drawn over the
    // panel layer (a pause screen over a lost run): it is what the player sees on top.
    // Copied: a tap may show or hide views, which add and remove their back buttons.
    const std::vector<Ref<Button>> buttons = backButtons_;
    // The button added last is tried first. Tap refuses one that is covered by something else, and
    // the search goes on.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (*it && (*it)->IsActiveAndEnabled() && Tap((*it)->Owner())) return true;
    }
    if (const Ref<ModalPanel> panel = topPanel_; panel && panel->IsActiveAndEnabled()) {
        if (panel->closeOnBack) panel->Close();
        // An open panel uses up the press even when it does not close on back, so nothing behind
        // it reacts.
        return true;
    }
    return false;
}

void UiSystem::LateFrame() {
    auto* input = GetWorld().FindService<Input>();
    // The press is taken only when something used it; otherwise it remains for other readers.
    if (input && input->BackPressed() && PressBack()) input->TakeBackPress();
}

// An object whose panel component is disabled is laid out like any other.
bool UiSystem::HoldsPanel(const SceneObject& object) {
    const auto panel = object.GetComponent<ModalPanel>();
    return panel && panel->Enabled();
}

void UiSystem::Layout() {
    const auto& render = GetWorld().Service<RenderSystem>();
    LayoutOn(static_cast<float>(render.OutputWidth()), static_cast<float>(render.OutputHeight()));
}

void UiSystem::LayoutOn(float width, float height) {
    // The lists hold plain pointers, so they describe the tree only as it was at the latest
    // layout.
    nodes_.clear();
    elements_.clear();
    std::vector<Canvas*> order;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (canvas && canvas->IsActiveAndEnabled()) order.push_back(canvas.Get());
    }
    // Canvases of equal order keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const float scale = Canvas::ScaleFor(width, height);
    const PixelRect whole{0, 0, width, height};
    ModalPanel* panel = topPanel_ && topPanel_->IsActiveAndEnabled() ? topPanel_.Get() : nullptr;
    for (Canvas* canvas : order) {
        // The panel goes in just before the first canvas above its order, so a canvas of equal
        // order lies beneath it. Clearing the pointer keeps it from being laid out twice.
        if (panel && canvas->sortingOrder > ModalPanel::kSortingOrder) {
            LayoutObject(panel->Owner(), whole, scale, {1, 1}, {1, 1, 1, 1}, true);
            panel = nullptr;
        }
        // A canvas that is itself the panel is laid out at the panel's order, not its own.
        if (HoldsPanel(canvas->Owner())) continue;
        LayoutObject(canvas->Owner(), whole, scale, {1, 1}, {1, 1, 1, 1}, true);
    }
    // No canvas was above the panel, so it comes last and on top.
    if (panel) LayoutObject(panel->Owner(), whole, scale, {1, 1}, {1, 1, 1, 1}, true);
}

// Walks the tree depth first and lists an object's own elements before its children's, so children
// are drawn over their parent and are tapped before it.
void UiSystem::LayoutObject(SceneObject& object, const PixelRect& parent, float canvasScale,
                            Vec2 parentScale, Color parentTint, bool canvasRoot) {
    PixelRect rect = parent;
    Vec2 scale = parentScale;
    // A root fills the whole output; its own UiRect, if it has one, is ignored.
    if (const auto place = object.GetComponent<UiRect>(); place && !canvasRoot) {
        const Vec3 own = object.GetTransform().LocalScale();
        // The parents' scale goes into the unit and the object's own scale is passed apart,
        // because it works about the pivot. With a canvas scale of 2, a parent scale of 0.5 and an
        // own scale of 1.5, the unit is 1 and the children inherit 0.75.
        rect = place->Place(parent, {canvasScale * parentScale.x, canvasScale * parentScale.y},
                            {own.x, own.y});
        scale = {parentScale.x * own.x, parentScale.y * own.y};
        place->screenRect_ = rect;
    }
    Color tint = parentTint;
    // The state tint of a control reaches its own elements and everything below it, so it must be
    // worked out before both.
    for (const auto& control : object.GetComponents<UiControl>()) {
        if (control->Enabled()) tint = Tint(tint, control->StateTint());
    }
    nodes_.push_back({&object, rect});
    for (const auto& element : object.GetComponents<UiElement>()) {
        if (!element->Enabled()) continue;
        element->placement_ = {rect, canvasScale, scale, tint};
        elements_.push_back(element.Get());
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        // A canvas or a modal panel further down is a tree of its own, laid out over the whole
        // output.
        if (!child.IsAlive() || !child.ActiveSelf() || child.GetComponent<Canvas>() ||
            HoldsPanel(child)) {
            continue;
        }
        LayoutObject(child, rect, canvasScale, scale, tint, false);
    }
}

UiSystem::Hit UiSystem::HitTest(Vec2 point) const {
    Hit hit;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        UiElement* element = *it;
        // An element may have been destroyed or switched off since the layout.
        if (element->IsAlive() && element->IsActiveAndEnabled() && element->CatchesTaps() &&
            element->Placement().rect.Contains(point)) {
            hit.element = element;
            break;
        }
    }
    if (!hit.element) return hit;
    // Climbs to the nearest working control, so a caption leads to its button. The object with the
    // canvas or panel is still looked at, but nothing beyond it. An element without a control is a
    // hit all the same.
    for (SceneObject* at = &hit.element->Owner(); at && !hit.control; at = at->Parent().Get()) {
        for (const auto& control : at->GetComponents<UiControl>()) {
            if (control->IsActiveAndEnabled()) {
                hit.control = control.Get();
                break;
            }
        }
        if (at->GetComponent<Canvas>() || at->GetComponent<ModalPanel>()) break;
    }
    return hit;
}

void UiSystem::PointerDown(float x, float y, int pointer) {
    const Vec2 point{x, y};
    Layout();
    if (const auto held = captured_.find(pointer); held != captured_.end()) {
        // A release that never arrived (a lost touch): the old press ends without a click.
        if (held->second) held->second->PointerUp(false);
        captured_.erase(held);
    }
    dimPresses_.erase(pointer);
    const Hit hit = HitTest(point);
    // A press anywhere but on the focused input ends the typing, a press on the world included.
    if (focused_ && hit.control != focused_.Get()) Focus(nullptr);
    if (!hit.element) {
        TapWorld(point);
        return;
    }
    // The hit element is the panel itself, so nothing inside it caught the press. It is remembered
    // and decided on release.
    if (hit.element == topPanel_.Get()) {
        dimPresses_[pointer] = topPanel_;
        return;
    }
    // An element without a control still swallows the press; the world does not get it.
    if (!hit.control) return;
    // Recorded before the call, so the capture stands whatever the control's handler does.
    captured_[pointer] = Ref<UiControl>(hit.control);
    hit.control->PointerDown(point);
}

void UiSystem::PointerMove(float x, float y, int pointer) {
    const auto held = captured_.find(pointer);
    if (held == captured_.end()) return;
    Layout();
    const Vec2 point{x, y};
    if (UiControl* control = held->second.Get()) {
        // The control keeps receiving moves after the pointer leaves it, and is told whether the
        // pointer is over it.
        control->PointerMove(point, HitTest(point).control == control);
    }
}

void UiSystem::PointerUp(float x, float y, int pointer) {
    if (const auto dim = dimPresses_.find(pointer); dim != dimPresses_.end()) {
        const Ref<ModalPanel> panel = dim->second;
        dimPresses_.erase(dim);
        Layout();
        // Closed on release, like a click: the press that began on the dim may not be a tap.
        if (panel && panel == topPanel_ && panel->closeOnDimTap &&
            HitTest({x, y}).element == panel.Get()) {
            panel->Close();
        }
        return;
    }
    const auto held = captured_.find(pointer);
    if (held == captured_.end()) return;
    // The reference is copied and the entry erased before any handler runs, because handlers may
    // start or end presses and so change the map.
    const Ref<UiControl> control = held->second;
    captured_.erase(held);
    if (!control) return;
    Layout();
    const Vec2 point{x, y};
    const bool over = HitTest(point).control == control.Get();
    // The control gets the final position before the release. Letting go elsewhere passes false,
    // which ends the press without a click.
    control->PointerMove(point, over);
    control->PointerUp(over);
}

void UiSystem::TextInput(std::string_view utf8) {
    if (focused_) focused_->Insert(utf8);
}

void UiSystem::KeyDown(std::int32_t keycode) {
    if (focused_) focused_->Key(keycode);
}

// Elements that catch taps count even when they have no control.
bool UiSystem::PointerOverUi(float x, float y) {
    Layout();
    return HitTest({x, y}).element != nullptr;
}

void UiSystem::TapWorld(Vec2 point) {
    if (!picker_) return;
    // Front to back: a zone that only notices who walks in (or the character itself) must not
    // swallow the tap meant for the door behind it.
    for (const Ref<SceneObject>& picked : picker_(point)) {
        if (!picked || !picked->ActiveInHierarchy()) continue;
        // Collected first: a tap handler may add or destroy components of its object.
        std::vector<Ref<Behaviour>> handlers = picked->GetComponents<Behaviour>();
        bool taken = false;
        for (const Ref<Behaviour>& handler : handlers) {
            if (handler && handler->IsActiveAndEnabled())
                taken = HookAccess::Tap(*handler) || taken;
        }
        // The first object that takes the tap ends the search; those behind it get nothing.
        if (taken) return;
    }
}

Ref<SceneObject> UiSystem::FindElement(std::string_view name) {
    Layout();
    // Only objects in the current layout are found. Among equal names the first laid out wins,
    // which is the one furthest back.
    for (const Node& node : nodes_) {
        if (node.object->Name() == name) return Ref<SceneObject>(node.object);
    }
    return {};
}

// Tests the centre of the target against the lists as they stand, so the caller must have laid out
// just before.
bool UiSystem::Lands(const SceneObject& target, Vec2& center, std::string& landedOn) {
    const auto node = std::find_if(nodes_.begin(), nodes_.end(),
                                   [&](const Node& n) { return n.object == &target; });
    if (node == nodes_.end()) {
        landedOn = "nothing: it is not on screen";
        return false;
    }
    center = node->rect.Center();
    const Hit hit = HitTest(center);
    landedOn = hit.element ? "\"" + hit.element->Owner().Name() + "\"" : std::string("the world");
    // A tap on a caption that its button catches landed as well as one on the button itself.
    return hit.element &&
           (IsInside(hit.element->Owner(), target) || IsInside(target, hit.element->Owner()));
}

bool UiSystem::Click(std::string_view name) {
    const Ref<SceneObject> target = FindElement(name);
    if (!target) {
        GetWorld().GetLog().Warning("No interface element named \"{0}\" to click", name);
        return false;
    }
    Vec2 center;
    std::string landedOn;
    // Checked before the press, since the press may change what is on screen.
    const bool landed = Lands(*target, center, landedOn);
    // Sent even when something covers the target, as a finger would: whatever lies there gets the
    // click, and the result and the warning report it.
    PointerDown(center.x, center.y, kClickPointer);
    PointerUp(center.x, center.y, kClickPointer);
    if (!landed) {
        GetWorld().GetLog().Warning("The click on \"{0}\" at ({1:.0f}, {2:.0f}) landed on {3}",
                                    name, center.x, center.y, landedOn);
    }
    return landed;
}

// The same test as Click, without a press or a warning.
bool UiSystem::Clickable(std::string_view name) {
    const Ref<SceneObject> target = FindElement(name);
    Vec2 center;
    std::string landedOn;
    return target && Lands(*target, center, landedOn);
}

// Unlike Click, sends nothing when the tap would land elsewhere; PressBack relies on this to pass
// over covered buttons.
bool UiSystem::Tap(const SceneObject& element) {
    Layout();
    Vec2 center;
    std::string landedOn;
    if (!Lands(element, center, landedOn)) return false;
    PointerDown(center.x, center.y, kClickPointer);
    PointerUp(center.x, center.y, kClickPointer);
    return true;
}

// The word `class` is needed because the method TextInput hides the type of that name. Moving from
// one input to another does not stop SDL's text input in between.
void UiSystem::Focus(class TextInput* input) {
    if (focused_.Get() == input) return;
    if (focused_) focused_->focused_ = false;
    focused_ = Ref<class TextInput>(input);
    if (!input) {
        SDL_StopTextInput();
        return;
    }
    input->focused_ = true;
    input->editedAt_ = GetWorld().GetTime().RealTime();
    input->caret_ = input->Text().size();
    const PixelRect& rect = input->Placement().rect;
    SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                  static_cast<int>(rect.height)};
    // Tells the platform where the typing happens, so it can place its own input windows around
    // it. The rectangle comes from the input's latest placement.
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

bool UiSystem::RendererAlive() const {
    // During a pass the frame being drawn is not counted yet, so the comparison below would
    // wrongly say no.
    if (drawing_) return true;
    // The render system releases its renderer whenever its backend changes, and then counts
    // frames from 0 again. This pass runs in every frame it draws, so the renderer of the last
    // pass is still there only when exactly one frame has been drawn since.
    const auto* render = GetWorld().FindService<RenderSystem>();
    // After a pass that saw 41 frames, the renderer counts as alive only at 42.
    return render && render->Backend() != RenderBackend::None &&
           render->FramesDrawn() == lastFrame_ + 1;
}

void UiSystem::Draw(SDL_Renderer& renderer, int width, int height) {
    const int frame = GetWorld().Service<RenderSystem>().FramesDrawn();
    // The count catches a new renderer at the old address: it starts again, so 0 after 41 means a
    // new one.
    const bool newRenderer = &renderer != lastRenderer_ || frame <= lastFrame_;
    lastRenderer_ = &renderer;
    lastFrame_ = frame;
    // Set before Begin and cleared after the last element, so textures can be released while
    // elements draw.
    drawing_ = true;
    painter_.Begin(renderer, newRenderer, GetWorld().Service<RenderSystem>().SoftwareTarget());
    LayoutOn(static_cast<float>(width), static_cast<float>(height));
    for (UiElement* element : elements_) {
        // Drawing one element may switch off or destroy a later one in the list.
        if (element->IsAlive() && element->IsActiveAndEnabled()) element->Draw(painter_);
    }
    drawing_ = false;
}

}  // namespace nf
