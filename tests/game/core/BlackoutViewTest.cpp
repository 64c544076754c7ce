/*
 * Drives the blackout screen through darkening, clearing and stopping, and measures it in two
 * ways: the cover's alpha, and whether a click still reaches a button on the canvas below. Time
 * advances in fixed frames, so the state after each step is predictable. The same fixture is run
 * again with fades of zero and negative length, which must finish inside the call that starts
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BlackoutView.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// A fade of 0.5 seconds takes five steps of this size, 0.2 of alpha for the first.
constexpr float kFrame = 0.1f;

// A button filling the screen on a low canvas, and over it the blackout on a high one, hidden
// as it is authored.
class Blackout : public ::testing::Test {
protected:
    // The screen is switched off before the view is added, so the view has to switch its own
    // object on when a fade starts. The cover begins transparent and catching no taps, and one
    // frame is run to settle the scene.
    explicit Blackout(float blockTime = 0.5f, float unblockTime = 0.5f) {
        nf::InstallEngine(*world);
        world->Service<nf::RenderSystem>().UseNone(1080, 1920);
        auto below = world->CreateObject("Below");
        below->AddComponent<nf::Canvas>();
        below->AddComponent<nf::UiImage>();
        below->AddComponent<nf::Button>()->Clicked().Add([this] { ++clicks; });

        auto screen = world->CreateObject("BlackoutView");
        screen->SetActive(false);
        screen->AddComponent<nf::Canvas>()->sortingOrder = 100;
        auto coverObject = world->CreateObject("Cover", screen);
        coverObject->AddComponent<nf::UiRect>()->Fill();
        cover = coverObject->AddComponent<nf::UiImage>();
        cover->color = {0, 0, 0, 0};
        cover->raycastTarget = false;
        view = screen->AddComponent<BlackoutView>();
        view->cover = cover;
        view->blockTime = blockTime;
        view->unblockTime = unblockTime;
        world.Run(1, kFrame);
    }
    float Alpha() const { return cover->color.a; }
    bool Shown() const { return view->Owner().ActiveSelf(); }
    // Judges by the button's own counter, so what matters is whether the button fired and not what
    // Click returned.
    bool TapGetsThrough() {
        const int before = clicks;
        ui.Click("Below");
        return clicks > before;
    }

    // Must stay above ui, whose initialiser already uses the world.
    nf::test::TestWorld world;
    nf::UiSystem& ui = world->Service<nf::UiSystem>();
    nf::Ref<nf::UiImage> cover;
    nf::Ref<BlackoutView> view;
    int clicks = 0;
};

TEST_F(Blackout, DarkensInHalfASecondOfGameTimeSwallowingTapsAndStaysBlack) {
    EXPECT_TRUE(TapGetsThrough());
    view->StartBlackout();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), kFrame / 0.5f) << "the first step is taken at once";
    float last = Alpha();
    // With the step taken at the start, three frames make 0.4 of the 0.5 seconds, so the cover is
    // still short of black.
    for (int frame = 1; frame <= 3; ++frame) {
        world.Run(1, kFrame);
        EXPECT_GT(Alpha(), last) << frame;
        EXPECT_LT(Alpha(), 1) << frame;
        EXPECT_FALSE(TapGetsThrough()) << frame;
        last = Alpha();
    }
    world->GetTime().SetTimeScale(0);
    world.Run(5, kFrame);
    EXPECT_EQ(Alpha(), last) << "a paused game freezes the fade";
    world->GetTime().SetTimeScale(1);
    // One frame completes the 0.5 seconds and the second leaves room for float rounding. The exact
    // comparison with 1 needs the end value to be set, not approached.
    world.Run(2, kFrame);
    EXPECT_EQ(Alpha(), 1);
    world.Run(20, kFrame);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(TapGetsThrough()) << "black and still catching";
    EXPECT_EQ(cover->color.r, 0) << "only the alpha is animated";
}

TEST_F(Blackout, ClearsFromBlackLettingTapsThroughAndHidesAtTheEnd) {
    view->StartBlackout();
    world.Run(2, kFrame);
    view->StartBackBlackout();
    // Two frames into the darkening, the alpha is well short of 1. The fade back does not continue
    // from there but restarts at 1, so its first step leaves 0.8.
    EXPECT_FLOAT_EQ(Alpha(), 1 - kFrame / 0.5f)
        << "a fade back cancels the darkening and clears from black, its first step at once";
    float last = Alpha();
    for (int frame = 1; frame <= 4; ++frame) {
        world.Run(1, kFrame);
        EXPECT_LT(Alpha(), last) << frame;
        // Still shown on the fourth frame, when the five steps are used up; the hiding comes in a
        // later one.
        EXPECT_TRUE(Shown()) << frame;
        EXPECT_TRUE(TapGetsThrough()) << frame;
        last = Alpha();
    }
    world.Run(3, kFrame);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0);
    // Neither the cancelled darkening nor the finished clearing may leave a routine running.
    EXPECT_EQ(world->Routines().Count(), 0);
}

TEST_F(Blackout, StopBlackoutHidesAtOnceAndLetsTapsThrough) {
    view->StartBlackout();
    world.Run(1, kFrame);
    view->StopBlackout();
    EXPECT_FALSE(Shown());
    // Checked directly, because a hidden cover lets taps through whatever this flag says.
    EXPECT_FALSE(cover->raycastTarget);
    EXPECT_EQ(world->Routines().Count(), 0);
    EXPECT_TRUE(TapGetsThrough());
}

// Uses the one parameter for both the darkening and the clearing time.
class InstantBlackout : public Blackout, public ::testing::WithParamInterface<float> {
protected:
    InstantBlackout() : Blackout(GetParam(), GetParam()) {}
};

TEST_P(InstantBlackout, AFadeOfNoLengthIsDoneAtOnce) {
    view->StartBlackout();
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(TapGetsThrough());
    world.Run(2, kFrame);
    EXPECT_EQ(Alpha(), 1);

    view->StartBackBlackout();
    // Dividing elapsed time by a length of zero can give NaN, so that case is named separately
    // from a wrong alpha.
    EXPECT_FALSE(std::isnan(Alpha()));
    // No frame has run since the call, so clearing and hiding both happened inside it.
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(TapGetsThrough());
}

INSTANTIATE_TEST_SUITE_P(ZeroOrLess, InstantBlackout, ::testing::Values(0.0f, -1.0f));

}  // namespace
}  // namespace ninefold
