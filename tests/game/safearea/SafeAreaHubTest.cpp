/*
 * Exercises the pieces a player meets in the hub: interaction points with their panels, a bobbing
 * icon and items that change their look with the circle. Entering a point's trigger shows its two
 * buttons, pressing either tells the listeners and then has the shared controller open that
 * point's panel and close the others, and leaving undoes both. Trigger hooks and clicks are raised
 * directly, so no physics or touch input takes part. The icon and the item are tested alone, the
 * first over a series of fixed frames and the second by changing circles.
 */
#include <gtest/gtest.h>

#include "engine/core/HookAccess.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/RegisterGameTypes.h"
#include "game/presentation/SoundScene.h"
#include "game/safearea/AllSafeAreaInteractionsController.h"
#include "game/safearea/InteractionOpening.h"
#include "game/safearea/SafeAreaItem.h"
#include "game/safearea/StatueIconMove.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// Hears an interaction point open and notes whether its panel was already showing.
class Ear : public nf::Behaviour {
    NF_OBJECT(Ear, nf::Behaviour)

public:
    // There is nothing to reflect, because the test sets the panel in code.
    static void Reflect(nf::TypeBuilder<Ear>&) {}
    void Heard() {
        ++heard;
        panelWasOpen = panel->ActiveSelf();
    }
    int heard = 0;
    // It starts as true so that a false afterwards can come only from Heard having run while the
    // panel was still closed.
    bool panelWasOpen = true;
    nf::Ref<nf::SceneObject> panel;
};

// A safe area with two interaction points (statue and shop) sharing one panel switch.
class InteractionsTest : public ::testing::Test {
protected:
    struct Point {
        nf::Ref<InteractionOpening> opening;
        nf::Ref<nf::SceneObject> panel;
    };

    // The two characters differ for the test by their tag alone, which is what decides whether a
    // point reacts to them.
    InteractionsTest() {
        test::PrepareWorld(*world);
        test::PlaceSoundManager(*world);
        controller =
            world->CreateObject("Interactions")->AddComponent<AllSafeAreaInteractionsController>();
        player = world->CreateObject("Player");
        player->SetTag("Player");
        stranger = world->CreateObject("Enemy");
        stranger->SetTag("Enemy");
        statue = MakePoint("Statue");
        shop = MakePoint("Shop");
        world.Run(1);
    }

    Point MakePoint(const std::string& name) {
        Point point;
        point.panel = world->CreateObject(name + "Panel");
        point.panel->SetActive(false);
        // The controller can close just the panels in this list, so a panel left out would stay
        // open when another point opens.
        controller->interactions.push_back(point.panel);
        point.opening = world->CreateObject(name)->AddComponent<InteractionOpening>();
        point.opening->interactionButton =
            world->CreateObject(name + "Button")->AddComponent<nf::Button>();
        point.opening->largeInteractionArea =
            world->CreateObject(name + "Area")->AddComponent<nf::Button>();
        // Both buttons start hidden, as nobody stands near the point yet.
        point.opening->interactionButton->Owner().SetActive(false);
        point.opening->largeInteractionArea->Owner().SetActive(false);
        point.opening->interactionsController = controller;
        point.opening->activatedInteraction = point.panel;
        return point;
    }

    // The two buttons must agree: one shown without the other counts as not shown.
    static bool ButtonsShown(const Point& point) {
        return point.opening->interactionButton->Owner().ActiveSelf() &&
               point.opening->largeInteractionArea->Owner().ActiveSelf();
    }

    TestWorld world;
    nf::Ref<AllSafeAreaInteractionsController> controller;
    nf::Ref<nf::SceneObject> player;
    nf::Ref<nf::SceneObject> stranger;
    Point statue;
    Point shop;
};

TEST_F(InteractionsTest, OnlyThePlayerNearAPointShowsItsButtons) {
    // The stranger goes first, while the buttons are still hidden; after the player's visit the
    // check would prove nothing.
    nf::HookAccess::TriggerEnter(*statue.opening, *stranger);
    EXPECT_FALSE(ButtonsShown(statue));
    nf::HookAccess::TriggerEnter(*statue.opening, *player);
    EXPECT_TRUE(ButtonsShown(statue));
    EXPECT_FALSE(ButtonsShown(shop));
    EXPECT_FALSE(statue.panel->ActiveSelf()) << "walking up shows buttons, not the panel";
}

TEST_F(InteractionsTest, EitherButtonOpensItsPanelAndClosesEveryOther) {
    // The button is clicked without the player having entered, because the click itself does the
    // opening; the trigger merely shows or hides the button.
    statue.opening->interactionButton->Clicked().Invoke();
    EXPECT_TRUE(statue.panel->ActiveSelf());
    EXPECT_FALSE(shop.panel->ActiveSelf());

    // The shop is opened by its large area and the statue by its small button, so both kinds of
    // button are covered with one click each.
    shop.opening->largeInteractionArea->Clicked().Invoke();
    EXPECT_TRUE(shop.panel->ActiveSelf());
    EXPECT_FALSE(statue.panel->ActiveSelf()) << "opening the shop closes the statue panel";

    // An empty reference matches no panel, so no exception remains and everything closes.
    controller->DisableAllExcept({});
    EXPECT_FALSE(shop.panel->ActiveSelf());
    EXPECT_FALSE(statue.panel->ActiveSelf());
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(InteractionsTest, WalkingAwayClosesThePanelAndHidesTheButtons) {
    // Entering first makes the buttons visible, so that finding them hidden at the end shows the
    // exit hid them.
    nf::HookAccess::TriggerEnter(*shop.opening, *player);
    shop.opening->interactionButton->Clicked().Invoke();
    ASSERT_TRUE(shop.panel->ActiveSelf());

    nf::HookAccess::TriggerExit(*shop.opening, *stranger);
    EXPECT_TRUE(shop.panel->ActiveSelf()) << "only the player leaving counts";
    nf::HookAccess::TriggerExit(*shop.opening, *player);
    EXPECT_FALSE(shop.panel->ActiveSelf());
    EXPECT_FALSE(ButtonsShown(shop));
}

TEST_F(InteractionsTest, ListenersHearTheOpeningBeforeThePanelsSwitchAndCanLeave) {
    auto ear = world->CreateObject("Ear")->AddComponent<Ear>();
    ear->panel = statue.panel;
    // The same call object is kept for adding and removing, since the removal has to recognise the
    // listener it was given.
    const auto call = nf::Action::Of<&Ear::Heard>(*ear);
    statue.opening->InteractionIsOpenAddListner(call);

    statue.opening->interactionButton->Clicked().Invoke();
    EXPECT_EQ(ear->heard, 1);
    EXPECT_FALSE(ear->panelWasOpen);

    statue.opening->InteractionIsOpenRemoveListner(call);
    // The button still works after the removal, yet the count stays at 1.
    statue.opening->interactionButton->Clicked().Invoke();
    EXPECT_EQ(ear->heard, 1);
}

TEST_F(InteractionsTest, AnEmptyPanelEntryIsSkippedWithAWarning) {
    // The empty entry is put in front, so the controller meets it before the shop's panel.
    // Stopping there would leave the panel closed.
    controller->interactions.insert(controller->interactions.begin(), nf::Ref<nf::SceneObject>{});
    shop.opening->interactionButton->Clicked().Invoke();
    EXPECT_TRUE(shop.panel->ActiveSelf());
    EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "INTERACTION IS NULL! "));
}

TEST(StatueIconMoveTest, TheIconBobsAndComesBackToItsHeightEveryCycle) {
    TestWorld world;
    auto icon = world->CreateObject("Icon");
    icon->GetTransform().SetPosition({1, 2.5f, 0});
    auto move = icon->AddComponent<StatueIconMove>();
    move->moveDistance = 0.5f;
    move->duration = 0.5f;
    // One frame starts the movement before the timed cycles begin.
    world.Run(1);
    float highest = 2.5f;
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Sixty frames of 1/60 s make one second: half a second up and half a second down with a
        // duration of 0.5. After three such rounds the icon should be back at 2.5, having reached
        // 2.5 + 0.5 = 3.0 on the way.
        for (int frame = 0; frame < 60; ++frame) {
            world.Run(1, 1.0f / 60);
            highest = std::max(highest, icon->GetTransform().Position().y);
        }
    }
    EXPECT_NEAR(highest, 3.0f, 0.02f);
    EXPECT_NEAR(icon->GetTransform().Position().y, 2.5f, 0.02f);
    // A single tween is still alive after three cycles, so it neither ended nor started a new one
    // beside itself each time.
    EXPECT_TRUE(world->Service<nf::Tweens>().Count() == 1) << "it loops for ever";
}

TEST(SafeAreaItemTest, ShowsItsCirclesPictureAndTheDefaultOutsideTheCircles) {
    TestWorld world;
    auto object = world->CreateObject("Lamp");
    auto renderer = object->AddComponent<nf::SpriteRenderer>();
    auto item = object->AddComponent<SafeAreaItem>();
    auto& sprites = world->Service<nf::SpriteLibrary>();
    // Two pictures are loaded, so index 0 serves the First and index 1 the Second; later circles
    // have none.
    for (const char* name : {"platform_first", "imp"})
        item->differentStylesSprites.push_back(sprites.Load(name));
    item->defaultSprite = sprites.Load("soul_wisp");
    world.Run(1);

    item->ApplyCircleStyle(CirclesOfHell::Second);
    EXPECT_EQ(renderer->GetSprite(), item->differentStylesSprites[1]);
    // Twelve is no circle at all, and the default picture is the proper answer, so no error is
    // logged. A real circle without a picture, as below, is an authoring gap and is logged.
    item->ApplyCircleStyle(static_cast<CirclesOfHell>(12));
    EXPECT_EQ(renderer->GetSprite(), item->defaultSprite);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);

    item->ApplyCircleStyle(CirclesOfHell::Fifth);
    // The Fifth and the Sixth both lack a picture, but the item reports itself once, not once per
    // circle.
    item->ApplyCircleStyle(CirclesOfHell::Sixth);
    EXPECT_EQ(renderer->GetSprite(), item->defaultSprite) << "a picture the item lacks";
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1) << "named once";
}

}  // namespace
}  // namespace ninefold
