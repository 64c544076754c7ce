#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

namespace nf::test {
namespace {

// A behaviour that takes no taps, like a zone that notices who walks in.
class Walkway : public Behaviour {
    NF_OBJECT(Walkway, Behaviour)
};

// A world object under every point, behind a zone that takes no taps, counting taps; the
// picker notes where it was asked.
class Routing : public UiFixture {
protected:
    Routing() {
        zone = world->CreateObject("zone");
        zone->AddComponent<Walkway>();
        target = world->CreateObject("rock");
        counter = target->AddComponent<TapCounter>();
        ui.SetWorldPicker([this](Vec2 at) {
            picks.push_back(at);
            return std::vector<Ref<SceneObject>>{zone, target};
        });
    }
    Ref<SceneObject> zone;  // in front of the rock, with no tap of its own
    Ref<SceneObject> target;
    Ref<TapCounter> counter;
    std::vector<Vec2> picks;
};

TEST_F(Routing, TheTopmostCatchingElementTakesTheTapAndTheWorldDoesNotSeeIt) {
    int under = 0;
    int over = 0;
    int onTopCanvas = 0;
    MakeButton("Under", canvas, 100, 100, 400, 400, under);
    MakeButton("Over", canvas, 300, 300, 400, 400, over);  // a later sibling draws on top
    Tap(400, 400);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    Tap(150, 150);
    EXPECT_EQ(under, 1);

    // Canvases stack by sorting order, whatever order they were made in.
    auto top = MakeCanvas("Top", 5);
    MakeButton("High", top, 350, 350, 100, 100, onTopCanvas);
    canvas->GetComponent<Canvas>()->sortingOrder = 10;
    Tap(400, 400);
    EXPECT_EQ(onTopCanvas, 0) << "the first canvas now sorts above";
    EXPECT_EQ(over, 2);
    canvas->GetComponent<Canvas>()->sortingOrder = 0;
    Tap(400, 400);
    EXPECT_EQ(onTopCanvas, 1);
    EXPECT_EQ(counter->taps, 0);
    EXPECT_TRUE(picks.empty());
}

TEST_F(Routing, ATapOnATextOrPictureInsideAButtonReachesTheButton) {
    int clicks = 0;
    auto button = MakeButton("Play", canvas, 100, 100, 400, 200, clicks);
    auto caption = MakeBox("Caption", button->Owner(), 0, 0, 400, 200);
    caption->AddComponent<Label>()->raycastTarget = true;
    Tap(300, 200);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, APressReleasedOffTheButtonIsNoClick) {
    int clicks = 0;
    auto button = MakeButton("Play", canvas, 100, 100, 400, 200, clicks);
    ui.PointerDown(300, 200);
    EXPECT_TRUE(button->IsPressed());
    ui.PointerMove(900, 900);
    EXPECT_FALSE(button->IsPressed()) << "the pressed look goes when the finger slides off";
    ui.PointerUp(900, 900);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Routing, ADisabledButtonDoesNotFireButStillKeepsTheTapFromTheWorld) {
    int clicks = 0;
    auto button = MakeButton("Buy", canvas, 100, 100, 400, 200, clicks);
    button->interactable = false;
    Tap(300, 200);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(counter->taps, 0);
    EXPECT_TRUE(ui.PointerOverUi(300, 200));

    // Made interactable mid-press: the press began on a dead button and stays dead.
    ui.PointerDown(300, 200);
    button->interactable = true;
    ui.PointerUp(300, 200);
    EXPECT_EQ(clicks, 0);
    Tap(300, 200);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, AFullScreenCoverSwallowsEveryTap) {
    int clicks = 0;
    MakeButton("Play", canvas, 100, 100, 400, 200, clicks);
    auto coverCanvas = MakeCanvas("Modal", 100);
    auto cover = world->CreateObject("Cover", coverCanvas);
    cover->AddComponent<UiRect>()->Fill();
    cover->AddComponent<UiImage>()->color = {0, 0, 0, 0.5f};
    for (const Vec2 at : {Vec2{300, 200}, Vec2{1000, 1800}, Vec2{0, 0}}) {
        Tap(at.x, at.y);
        EXPECT_TRUE(ui.PointerOverUi(at.x, at.y));
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(counter->taps, 0);
    EXPECT_TRUE(picks.empty()) << "the world is not even asked";
    EXPECT_FALSE(ui.Click("Play"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "\"Cover\""));

    cover->SetActive(false);
    Tap(300, 200);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, ATapThroughEmptyInterfaceReachesTheWorldObjectsActiveBehaviours) {
    auto idle = target->AddComponent<TapCounter>();
    idle->SetEnabled(false);
    auto caption = MakeBox("Title", canvas, 0, 0, 1080, 300);
    caption->AddComponent<Label>()->text = "Ninefold";  // labels let taps through by default
    EXPECT_FALSE(ui.PointerOverUi(500, 100));
    ui.PointerDown(500, 100);
    EXPECT_EQ(counter->taps, 1) << "a world tap lands at the press";
    ui.PointerUp(500, 100);
    EXPECT_EQ(counter->taps, 1);
    EXPECT_EQ(idle->taps, 0);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], (Vec2{500, 100}));

    target->SetActive(false);
    Tap(500, 100);
    EXPECT_EQ(counter->taps, 1) << "an inactive object is not tapped";
}

TEST_F(Routing, ASliderFollowsThePressAndTheDragAndReportsEachChange) {
    render.UseNone(540, 960);
    // 100x20 output pixels at (50, 100): the handle is 20 wide, so its centre travels 60..140.
    auto object = MakeBox("Volume", canvas, 100, 200, 200, 40);
    auto slider = object->AddComponent<Slider>();
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->ValueChanged().Add([&](float v) { seen.push_back(v); });
    ui.PointerDown(80, 110);
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    ui.PointerMove(100, 300);  // far below: a drag keeps going off the slider
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    ui.PointerMove(500, 110);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    ui.PointerMove(510, 110);  // no change, no report
    ui.PointerUp(0, 110);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    ui.PointerMove(100, 110);  // released: moves no longer count
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 10, 0}));

    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->Value(), 10) << "held at the maximum";
}

TEST_F(Routing, ElementsAreFoundAndClickedByName) {
    int clicks = 0;
    auto panel = MakeBox("Settings", canvas, 0, 0, 1080, 1920);
    MakeButton("Play", panel, 100, 100, 400, 200, clicks);
    auto sound = MakeBox("Sound", panel, 100, 400, 200, 100)->AddComponent<Toggle>();
    std::vector<bool> changes;
    sound->Changed().Add([&](bool on) { changes.push_back(on); });

    EXPECT_TRUE(ui.FindElement("Play"));
    EXPECT_TRUE(ui.Click("Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.Click("Sound"));
    EXPECT_TRUE(ui.Click("Sound"));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    EXPECT_FALSE(ui.Click("Quit"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "Quit"));
    panel->SetActive(false);
    EXPECT_FALSE(ui.FindElement("Play")) << "hidden elements cannot be clicked";
    EXPECT_EQ(counter->taps, 0);
}

// A bot asks before it taps: a fading cover over the button makes it unclickable until it goes,
// and asking neither taps nor complains.
TEST_F(Routing, AButtonUnderACoverIsNotClickableUntilTheCoverGoes) {
    int clicks = 0;
    int coverTaps = 0;
    MakeButton("Pause", canvas, 100, 100, 200, 200, clicks);
    EXPECT_TRUE(ui.Clickable("Pause"));
    auto cover = MakeButton("Cover", canvas, 0, 0, 1080, 1920, coverTaps);
    EXPECT_FALSE(ui.Clickable("Pause"));
    EXPECT_FALSE(ui.Clickable("Quit"));
    EXPECT_EQ(clicks + coverTaps, 0);
    EXPECT_FALSE(world.log->Contains(LogLevel::Warning, "Pause"));
    cover->Owner().SetActive(false);
    EXPECT_TRUE(ui.Clickable("Pause"));
    EXPECT_TRUE(ui.Click("Pause"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace nf::test
