#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/UiFixture.h"

namespace nf::test {
namespace {

// A screen with a button and a heads-up bar above it, a world object under every point, and
// panels made hidden under the screen the way a game makes them: a box in the middle of the
// output with a close button in it.
class Modal : public UiFixture {
protected:
    Modal() {
        input.SetScreenSize(1080, 1920);
        input.SetUiCatches([this](float x, float y) { return ui.PointerOverUi(x, y); });
        rock = world->CreateObject("rock")->AddComponent<TapCounter>();
        ui.SetWorldPicker([this](Vec2) { return std::vector<Ref<SceneObject>>{rock->Owner()}; });
        screenButton = MakeButton("Play", canvas, 100, 100, 300, 200, screenClicks);
        hud = MakeCanvas("Hud", 50);
        pauseButton = MakeButton("Pause", hud, 900, 40, 140, 140, pauseClicks);
    }
    struct Panel {
        Ref<ModalPanel> modal;
        Ref<Button> close;
        int closes = 0;
        int inside = 0;
    };
    // Under `parent`, hidden; its close button counts its clicks and closes it.
    void MakePanel(Panel& panel, const std::string& name, const Ref<SceneObject>& parent) {
        auto root = world->CreateObject(name, parent);
        root->SetActive(false);
        root->AddComponent<UiRect>();
        panel.modal = root->AddComponent<ModalPanel>();
        auto box = MakeBox("Box", root, 240, 560, 600, 800);
        box->AddComponent<UiImage>();
        panel.close = MakeButton("Close", box, 150, 600, 300, 150, panel.closes);
        MakeButton("Inside", box, 150, 100, 300, 150, panel.inside);
        panel.modal->closeButton = panel.close;
    }
    void Open(Panel& panel) {
        panel.modal->Owner().SetActive(true);
        world.Run(1);
    }
    bool IsOpen(const Panel& panel) { return panel.modal->Owner().ActiveSelf(); }
    void Back() {
        input.PressKey(SDLK_ESCAPE);
        input.ReleaseKey(SDLK_ESCAPE);
        world.Run(1);
    }

    Input& input = world->Service<Input>();
    Ref<TapCounter> rock;
    Ref<SceneObject> hud;
    Ref<Button> screenButton;
    Ref<Button> pauseButton;
    int screenClicks = 0;
    int pauseClicks = 0;
};

TEST_F(Modal, NothingUnderAnOpenPanelIsReachableNotEvenTheHudOrTheWorld) {
    Panel panel;
    MakePanel(panel, "Settings", canvas);
    Open(panel);
    ASSERT_EQ(ui.TopPanel(), panel.modal);

    Tap(250, 200);   // the screen's button, on the dim
    Tap(970, 110);   // the heads-up bar's, on a canvas of a higher order than the screen's
    Tap(540, 1800);  // nothing of the interface but the dim: the world would get it
    EXPECT_EQ(screenClicks, 0);
    EXPECT_EQ(pauseClicks, 0);
    EXPECT_EQ(rock->taps, 0);
    EXPECT_FALSE(ui.Clickable("Play"));
    EXPECT_FALSE(ui.Clickable("Pause"));
    EXPECT_TRUE(ui.Clickable("Inside"));

    // A finger held on the dim's left half does not steer.
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.x = 0.1f;
    down.tfinger.y = 0.9f;
    input.HandleEvent(down);
    world.Run(2);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0) << "a press on the dim steers nothing";
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    input.HandleEvent(up);
    world.Run(1);

    Tap(540, 760);  // the panel's own button
    EXPECT_EQ(panel.inside, 1);
    EXPECT_TRUE(IsOpen(panel)) << "the dim of a panel that does not allow it never closes it";

    Tap(540, 1235);  // the close button
    EXPECT_FALSE(IsOpen(panel)) << "its close button closes the panel";
    EXPECT_FALSE(ui.TopPanel());
    Tap(250, 200);
    Tap(970, 110);
    Tap(540, 1800);
    EXPECT_EQ(screenClicks, 1);
    EXPECT_EQ(pauseClicks, 1);
    EXPECT_EQ(rock->taps, 1) << "with the panel closed, everything is reachable again";
}

TEST_F(Modal, ThePanelDrawsOverTheHudButUnderAFullScreenFade) {
    Panel panel;
    MakePanel(panel, "Booth", canvas);
    auto fade = MakeCanvas("Fade", ModalPanel::kSortingOrder + 10);
    int fadeClicks = 0;
    MakeButton("Cover", fade, 0, 0, 1080, 1920, fadeClicks)->interactable = false;
    fade->SetActive(false);
    Open(panel);
    EXPECT_TRUE(ui.Clickable("Close"));
    fade->SetActive(true);
    EXPECT_FALSE(ui.Clickable("Close")) << "a fade of a higher order covers the panel";
}

TEST_F(Modal, TheBackClosesTheOpenPanelFirstAndOnlyThenReachesTheViewsBackButton) {
    ui.AddBackButton(*pauseButton);
    Back();
    EXPECT_EQ(pauseClicks, 1) << "with no panel open, back presses the view's back button";

    Panel panel;
    MakePanel(panel, "Reward", canvas);
    Open(panel);
    Back();
    EXPECT_FALSE(IsOpen(panel));
    EXPECT_EQ(panel.closes, 1) << "the back presses the panel's close button";
    EXPECT_EQ(pauseClicks, 1) << "and that press is taken: the view does not see it too";
    EXPECT_FALSE(input.BackPressed());

    // A question that must be answered keeps the back from everything, itself included.
    panel.modal->closeOnBack = false;
    Open(panel);
    Back();
    EXPECT_TRUE(IsOpen(panel));
    EXPECT_EQ(pauseClicks, 1);

    // Without a close button the back hides the panel's object.
    panel.modal->closeOnBack = true;
    panel.modal->closeButton = {};
    Back();
    EXPECT_FALSE(IsOpen(panel));
    EXPECT_EQ(panel.closes, 1);

    // A screen drawn over the panel layer (a pause screen over a lost run) takes the back first.
    int resumeClicks = 0;
    auto pause = MakeCanvas("PauseScreen", ModalPanel::kSortingOrder + 5);
    ui.AddBackButton(*MakeButton("Resume", pause, 300, 300, 400, 200, resumeClicks));
    Open(panel);
    Back();
    EXPECT_EQ(resumeClicks, 1);
    EXPECT_TRUE(IsOpen(panel));
    pause->SetActive(false);
    Back();
    EXPECT_FALSE(IsOpen(panel)) << "with the screen gone, the back goes to the panel again";
    EXPECT_EQ(pauseClicks, 1);

    ui.RemoveBackButton(*pauseButton);
    Back();
    EXPECT_EQ(pauseClicks, 1) << "a removed back button is not pressed";
}

TEST_F(Modal, OpeningAPanelClosesTheOneOpenBefore) {
    Panel booth;
    Panel circles;
    MakePanel(booth, "Booth", canvas);
    MakePanel(circles, "Circles", hud);  // on another canvas, as the hub's panels are
    Open(booth);
    Open(circles);
    EXPECT_FALSE(IsOpen(booth));
    EXPECT_TRUE(IsOpen(circles));
    EXPECT_EQ(ui.TopPanel(), circles.modal);
    Open(booth);
    EXPECT_FALSE(IsOpen(circles));
    EXPECT_EQ(ui.TopPanel(), booth.modal);
    booth.modal->Close();
    EXPECT_FALSE(IsOpen(booth));
    EXPECT_FALSE(IsOpen(circles)) << "the one it replaced does not come back";
    EXPECT_FALSE(ui.TopPanel());
}

TEST_F(Modal, ATapOnTheDimClosesOnlyAPanelThatAllowsIt) {
    struct Case {
        const char* what;
        bool allows;
        Vec2 down;
        Vec2 up;
        bool closes;
    };
    for (const Case& c : {
             Case{"a tap on the dim", true, {540, 1800}, {540, 1800}, true},
             Case{"a tap on the dim of a panel that does not allow it",
                  false,
                  {540, 1800},
                  {540, 1800},
                  false},
             Case{"a tap on the panel's box", true, {300, 1000}, {300, 1000}, false},
             Case{"a press on the dim released on the box", true, {540, 1800}, {300, 1000}, false},
         }) {
        SCOPED_TRACE(c.what);
        Panel panel;
        MakePanel(panel, "Panel", canvas);
        panel.modal->closeOnDimTap = c.allows;
        Open(panel);
        ui.PointerDown(c.down.x, c.down.y);
        ui.PointerUp(c.up.x, c.up.y);
        EXPECT_EQ(!IsOpen(panel), c.closes);
        EXPECT_EQ(panel.closes, c.closes ? 1 : 0) << "a dim tap presses the close button";
        EXPECT_EQ(screenClicks, 0);
        EXPECT_EQ(rock->taps, 0);
        world->Destroy(panel.modal->Owner());
        world.Run(1);
    }
}

}  // namespace
}  // namespace nf::test
