#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace nf::test {

/// A world object that counts the taps the interface lets through to it.
class TapCounter : public Behaviour {
    NF_OBJECT(TapCounter, Behaviour)
public:
    int taps = 0;

protected:
    void OnTap() override { ++taps; }
};

/// A world with an interface on an output of the reference size and one canvas to build on.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { render.UseNone(1080, 1920); }

    /// A root object with a canvas of that sorting order.
    Ref<SceneObject> MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto object = world->CreateObject(name);
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    /// An object under `parent` pinned to the parent's top-left corner at `x, y` (reference
    /// pixels), `width` by `height`.
    Ref<SceneObject> MakeBox(const std::string& name, const Ref<SceneObject>& parent, float x,
                             float y, float width, float height) {
        auto object = world->CreateObject(name, parent);
        object->AddComponent<UiRect>()->Pin({0, 0}, {width, height}, {x, y}, {0, 0});
        return object;
    }
    /// A button with a picture, counting its clicks in `clicks`.
    Ref<Button> MakeButton(const std::string& name, const Ref<SceneObject>& parent, float x,
                           float y, float width, float height, int& clicks) {
        auto object = MakeBox(name, parent, x, y, width, height);
        object->AddComponent<UiImage>();
        auto button = object->AddComponent<Button>();
        button->Clicked().Add([&clicks] { ++clicks; });
        return button;
    }
    /// A press and release at the same point, in output pixels.
    void Tap(float x, float y) {
        ui.PointerDown(x, y);
        ui.PointerUp(x, y);
    }

    TestWorld world;
    RenderSystem& render = world->Service<RenderSystem>();
    UiSystem& ui = world->Service<UiSystem>();
    Ref<SceneObject> canvas = MakeCanvas("Canvas");
};

}  // namespace nf::test
