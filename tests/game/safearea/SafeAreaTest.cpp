/*
 * Builds the complete safe area over a level scene with a game manager, a camera and sound, and
 * plays through what happens there. Crossing the entry zone clears the level, holds the camera
 * inside the hub and shows the hub's interface; leaving gives the camera back to the run. A circle
 * change goes through the manager, which the hub follows by taking that circle's record and
 * pictures. Some tests raise hooks and clicks directly, while two send taps through the screen, so
 * that what covers what also counts. Object names such as EntryZone or PortalHome are how tests
 * find the parts, so renaming a part breaks them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/HookAccess.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/level/LevelTestScene.h"
#include "game/level/ReplaceableStyleItem.h"
#include "game/player/ChangeSkinView.h"
#include "game/player/PhoneBooth.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/presentation/SoundScene.h"
#include "game/safearea/BuildSafeArea.h"
#include "game/safearea/ChangeCircleView.h"
#include "game/safearea/ChangeHellCircleButton.h"
#include "game/safearea/InteractionOpening.h"
#include "game/safearea/Portal.h"
#include "game/safearea/PortalTunnel.h"
#include "game/safearea/RewardView.h"
#include "game/safearea/SafeAreaTriger.h"

namespace ninefold {
namespace {

using nf::LogLevel;

// Counts the raises of an event it listens to.
class ChangeCounter : public nf::Behaviour {
    NF_OBJECT(ChangeCounter, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ChangeCounter>&) {}
    // The count shows that an event was raised even when the circle stays the same, which the
    // manager's current circle could not show.
    int raised = 0;
    void Raised(CirclesOfHell) { ++raised; }
};

// The authored safe area over a level controller with a running level, with the game manager,
// the sound and the real assets.
class SafeAreaTest : public ::testing::Test {
protected:
    // The order matters: the world is prepared first, the camera and the manager exist before the
    // hub is built, and the storage is the one the manager uses, so circles unlocked by a test are
    // seen by the hub's views.
    SafeAreaTest() {
        nf::World& world = *scene.world;
        test::InstallHeadlessGame(world);
        camera = test::Place(world, "CameraRig");
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        storage = manager->GameDataStorageSo();
        safeArea = BuildSafeArea(world);
        // If the build fails the controller gets null, and the tests that need the hub stop at
        // their first assertion instead of crashing here.
        scene.controller->safeArea = safeArea ? safeArea->SafeAreaGo() : nullptr;
        counter = world.CreateObject("Counter")->AddComponent<ChangeCounter>();
        manager->eventSystemSo->SafeAreaChangedAddListner(
            nf::ActionWith<CirclesOfHell>::Of<&ChangeCounter::Raised>(*counter));
        // This player is a bare object with a tag, which is enough for triggers. A test that needs
        // the real character places it separately.
        player = world.CreateObject("Player");
        player->SetTag("Player");
    }

    template <class T>
    nf::Ref<T> Find(const std::string& name) const {
        // A missing child and a child without the wanted component both give null, so callers
        // assert the result before they use it.
        const auto object = safeArea->Owner().FindChild(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The hub as a phone shows it, after its first frame, in the Seventh circle.
    void ShowTheSeventhOnScreen() {
        // A fixed size of 540 by 960 gives the camera a known aspect without a window. The frame
        // has to run before the circle changes, so that the hub has started by then.
        scene.world->Service<nf::RenderSystem>().UseNone(540, 960);
        scene.world.Run(1);
        manager->ChangeSaveAreaTo(CirclesOfHell::Seventh);
    }
    // A tap where the camera shows the point.
    void TapWhereItShows(const nf::Camera& view, nf::Vec3 point) {
        const nf::Vec3 screen = view.WorldToScreen(point);
        nf::UiSystem& ui = scene.world->Service<nf::UiSystem>();
        // Pressing and releasing at the same point is what makes a tap; moving in between could be
        // taken for something else.
        ui.PointerDown(screen.x, screen.y);
        ui.PointerUp(screen.x, screen.y);
    }
    nf::Ref<nf::SceneObject> CirclePanel() const {
        // The panel is reached through the spot that opens it, so the tests look at the one a
        // player would get.
        return Find<InteractionOpening>("CircleSelectionSpot")->activatedInteraction;
    }

    // The scene owns the world and is declared first, so it is built before the references below
    // and destroyed after them.
    test::LevelTestScene scene;
    nf::Ref<nf::SceneObject> camera;
    nf::Ref<GameManager> manager;
    nf::Ref<GameDataStorageSO> storage;
    nf::Ref<SafeArea> safeArea;
    nf::Ref<ChangeCounter> counter;
    nf::Ref<nf::SceneObject> player;
};

TEST_F(SafeAreaTest, ArrivingStopsAndClearsTheLevelWhileOnlyThePlayerCounts) {
    ASSERT_TRUE(safeArea);
    auto layer = scene.LayerTemplate("plain", 4);
    scene.AddLevel(11, {layer, layer, layer, layer});
    scene.Start(11);
    scene.ClimbOneFrame();
    // Without layers at this point the emptiness checked later would prove nothing, so the test
    // stops here if the level did not build any.
    ASSERT_FALSE(scene.generator->CreatedLayers().IsEmpty());

    const auto entry = Find<SafeAreaTriger>("EntryZone");
    ASSERT_TRUE(entry);
    auto stranger = scene.world->CreateObject("Enemy");
    stranger->SetTag("Enemy");
    // A stranger crossing the same zone must leave the run alone; this has to come before the
    // player's entry, which clears the layers for good.
    nf::HookAccess::TriggerEnter(*entry, *stranger);
    EXPECT_FALSE(scene.generator->CreatedLayers().IsEmpty());

    nf::HookAccess::TriggerEnter(*entry, *player);
    EXPECT_TRUE(scene.generator->CreatedLayers().IsEmpty());
    // Layers that were taken off but kept aside must go as well, not merely those still in play.
    EXPECT_TRUE(scene.generator->DisabledLayers().empty());
    EXPECT_EQ(scene.world.log->Count(LogLevel::Error), 0);
}

// The camera keeps to the hub while the player is in it: its x follows between the hub's walls,
// its height stands so that the floor is the view's lower edge; leaving gives the run back.
TEST_F(SafeAreaTest, TheCameraKeepsToTheHubWhileThePlayerIsInIt) {
    ASSERT_TRUE(safeArea);
    const Follow& follow = *CameraControllerSingleton::Instance().CameraFollow();
    ASSERT_TRUE(follow.restrictionLeftX && follow.restrictionRightX && follow.restrictionBottomY)
        << "the hub names the camera's limits";
    // The camera is first put into its state for a run, following the player, so that leaving the
    // zone later has something to return to.
    CameraControllerSingleton::Instance().SetObservableObject(player, true);
    CameraControllerSingleton::Instance().SetPlayerCameraSettings();
    const auto entry = Find<SafeAreaTriger>("EntryZone");
    ASSERT_TRUE(entry);
    nf::HookAccess::TriggerEnter(*entry, *player);
    // Entering turns sideways following on and the height limit too; a run has both the other way
    // round, as the checks after the exit show.
    EXPECT_FALSE(follow.IgnoreX());
    EXPECT_TRUE(follow.UseYRestrictions());

    const float floor = follow.restrictionBottomY->GetTransform().Position().y;
    const float left = follow.restrictionLeftX->GetTransform().Position().x;
    const float right = follow.restrictionRightX->GetTransform().Position().x;
    const nf::Vec3 hub = safeArea->Owner().GetTransform().Position();
    // Thirty units to either side lie far beyond the walls, so there the camera has to stop. The
    // hub's middle and one unit beside it lie inside.
    for (const float x : {hub.x - 30, hub.x, hub.x + 1, hub.x + 30}) {
        SCOPED_TRACE(x);
        player->GetTransform().SetPosition({x, hub.y - 3, 0});
        scene.world.Run(1);
        const nf::Vec3 at = camera->GetTransform().Position();
        // The camera's centre minus half the view's width is the left edge of the picture. With a
        // half width of 3, a camera at x = 10 shows from 7, so a wall at 7 would be just met. The
        // small tolerance absorbs float rounding.
        EXPECT_GE(at.x - follow.HalfCamRWWidth(), left - 0.001f) << "no view past the left wall";
        EXPECT_LE(at.x + follow.HalfCamRWWidth(), right + 0.001f);
        // The floor is compared for equality and not as a bound: the height is fixed by the floor,
        // whatever the player's own height is.
        EXPECT_FLOAT_EQ(at.y - follow.HalfCamRWHeigth(), floor);
        EXPECT_EQ(at.z, -10) << "the camera keeps its depth";
        // Exact following is checked at this one place. At the far positions the camera must
        // differ from the player, since the walls hold it back.
        if (x == hub.x + 1) {
            EXPECT_FLOAT_EQ(at.x, x) << "well inside, it follows";
        }
    }

    EXPECT_TRUE(safeArea->showWhatsLayer->Owner().ActiveSelf()) << "the hub's name shows";
    // An empty list would let both loops below pass without testing anything.
    ASSERT_FALSE(safeArea->hubInterface.empty());
    for (const auto& part : safeArea->hubInterface)
        EXPECT_TRUE(part->ActiveSelf()) << part->Name();

    nf::HookAccess::TriggerExit(*entry, *player);
    EXPECT_TRUE(follow.IgnoreX());
    EXPECT_FALSE(follow.UseYRestrictions());
    EXPECT_FALSE(safeArea->showWhatsLayer->Owner().ActiveSelf()) << "not over a run";
    for (const auto& part : safeArea->hubInterface)
        EXPECT_FALSE(part->ActiveSelf()) << part->Name();
    EXPECT_EQ(scene.world.log->Count(LogLevel::Error), 0);
}

TEST_F(SafeAreaTest, TheSkinBoothOpensTheSkinPanelOneHubPanelAtATime) {
    ASSERT_TRUE(safeArea);
    scene.world.Run(1);
    // The booth and its opening sit on the same child, one naming the panel to fill and the other
    // the panel to switch on; the two have to be the same object.
    const auto booth = Find<PhoneBooth>("SkinBoothPlace");
    const auto opening = Find<InteractionOpening>("SkinBoothPlace");
    ASSERT_TRUE(booth && opening);
    ASSERT_TRUE(booth->view) << "the booth names its panel";
    const nf::Ref<nf::SceneObject> panel = opening->activatedInteraction;
    ASSERT_EQ(panel, nf::Ref<nf::SceneObject>(booth->view->Owner()));
    EXPECT_FALSE(panel->ActiveSelf()) << "hidden until asked for";
    EXPECT_EQ(opening->interactionType, InteractionType::Skins);

    nf::HookAccess::TriggerEnter(*opening, *player);
    ASSERT_TRUE(opening->interactionButton);
    EXPECT_TRUE(opening->interactionButton->Owner().ActiveSelf());
    // The large area opens the panel here and the small button does so further down, so both ways
    // in are covered.
    opening->largeInteractionArea->Clicked().Invoke();
    EXPECT_TRUE(panel->ActiveSelf());

    // The circle panel takes the booth's place.
    const auto spot = Find<InteractionOpening>("CircleSelectionSpot");
    // The player enters the second spot without leaving the booth, so the booth's panel closes
    // because another one opens and not because of an exit.
    nf::HookAccess::TriggerEnter(*spot, *player);
    spot->interactionButton->Clicked().Invoke();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(CirclePanel()->ActiveSelf());

    // The booth's button was never hidden in between, so it can bring its panel back without a new
    // entry.
    opening->interactionButton->Clicked().Invoke();
    EXPECT_TRUE(panel->ActiveSelf());
    nf::HookAccess::TriggerExit(*opening, *player);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(opening->interactionButton->Owner().ActiveSelf());
    EXPECT_EQ(scene.world.log->Count(LogLevel::Error), 0);
}

TEST_F(SafeAreaTest, ACircleChangeRestylesThePieceInPlaceAndTakesTheCirclesRecord) {
    ASSERT_TRUE(safeArea);
    scene.world.Run(1);
    EXPECT_EQ(safeArea->background->GetSprite(), safeArea->backgroundSprites[0]);
    // The hub and the manager must point at the same record. A copy would drift apart as soon as
    // one of them changed it.
    EXPECT_EQ(safeArea->safeAreaData, manager->CurrentSafeAreaData());

    manager->ChangeSaveAreaTo(CirclesOfHell::Seventh);
    ASSERT_EQ(safeArea->backgroundSprites.size(), 9u);
    // Pictures are stored by circle value, so the Seventh uses index 6.
    EXPECT_EQ(safeArea->background->GetSprite(), safeArea->backgroundSprites[6]);
    ASSERT_NE(safeArea->safeAreaData, nullptr);
    EXPECT_EQ(safeArea->safeAreaData->CirclesOfHell(), CirclesOfHell::Seventh);

    // The portal leads where it is authored, unlocked or not.
    const auto portal = Find<Portal>("PortalHome");
    ASSERT_TRUE(portal);
    // No circle was unlocked in the storage, yet the tap goes through: the portal does not ask for
    // it.
    nf::HookAccess::Tap(*portal);
    EXPECT_EQ(manager->CurrentCircleOfHell(), portal->portalToCircle);
    // The index is taken from the portal's own target, so the test stays valid when the portal is
    // authored to lead elsewhere.
    EXPECT_EQ(safeArea->background->GetSprite(),
              safeArea->backgroundSprites[static_cast<int>(portal->portalToCircle)]);
    EXPECT_EQ(scene.world.log->Count(LogLevel::Error), 0);
}

// Every prop of the hub that wears a circle's look is restyled with it: after each change each
// one shows a picture of that circle's own folder, and none is left out of the restyling.
TEST_F(SafeAreaTest, EachCircleDressesTheHubsPropsFromItsOwnFolder) {
    ASSERT_TRUE(safeArea);
    scene.world.Run(1);
    std::vector<nf::Ref<ReplaceableStyleItem>> props;
    // The whole tree under the hub is walked with a list of objects still to visit: take the last,
    // collect its items, add its children. Props at any depth are found, while the order of
    // visiting does not matter.
    std::vector<nf::SceneObject*> open{&safeArea->Owner()};
    while (!open.empty()) {
        nf::SceneObject* object = open.back();
        open.pop_back();
        for (const auto& item : object->GetComponents<ReplaceableStyleItem>())
            props.push_back(item);
        for (int i = 0; i < object->ChildCount(); ++i)
            open.push_back(&object->Child(i));
    }
    // The lower bound guards the loops below, which would pass silently if the walk had found
    // nothing.
    ASSERT_GE(props.size(), 8u) << "the braziers and the statues' pedestals";
    for (const auto& prop : props) {
        // Having the component is not enough to be restyled: the hub goes through interactItems,
        // so a prop missing there would keep its old look.
        EXPECT_NE(std::find(safeArea->interactItems.begin(), safeArea->interactItems.end(), prop),
                  safeArea->interactItems.end())
            << prop->Owner().Name() << " is never restyled";
    }
    static const char* const kFolders[] = {"first", "second",  "third",  "fourth", "fifth",
                                           "sixth", "seventh", "eighth", "ninth"};
    // Counting down starts with the Ninth while the hub still wears the First, so each step is a
    // real change. Counting up would begin with a circle already shown.
    for (int c = 8; c >= 0; --c) {
        manager->ChangeSaveAreaTo(static_cast<CirclesOfHell>(c));
        const std::string folder = std::string("safearea/") + kFolders[c] + "/";
        for (const auto& prop : props) {
            ASSERT_TRUE(prop->spriteRenderer && prop->spriteRenderer->GetSprite())
                << prop->Owner().Name();
            // Searching backwards from position 0 can match at the very start alone, so the result
            // is 0 exactly when the name begins with the folder. In circle 6 that means a name
            // starting with "safearea/seventh/".
            EXPECT_EQ(prop->spriteRenderer->GetSprite()->Name().rfind(folder, 0), 0u)
                << prop->Owner().Name() << " in circle " << c << " shows "
                << prop->spriteRenderer->GetSprite()->Name();
        }
    }
    EXPECT_EQ(scene.world.log->Count(LogLevel::Error), 0);
}

// A tap on the portal itself, through the character standing in front of it, takes the player
// where the portal leads; a tap on bare floor beside it does nothing.
TEST_F(SafeAreaTest, TappingThePortalOnTheScreenTakesThePlayerThroughIt) {
    ASSERT_TRUE(safeArea);
    nf::World& world = *scene.world;
    ShowTheSeventhOnScreen();
    const auto portal = Find<Portal>("PortalHome");
    ASSERT_TRUE(portal);
    const nf::Ref<nf::Camera> view = nf::Camera::Main(world);
    ASSERT_TRUE(view);
    const nf::Vec3 at = portal->Owner().GetTransform().Position();
    // The character stands in the portal's doorway, in front of it, as it does after walking up.
    const auto character = test::Place(world, "Player");
    ASSERT_TRUE(character);
    character->GetTransform().SetPosition({at.x, at.y, 0});
    scene.world.Run(1);
    // The camera is centred on the portal by hand, and no frame runs before the taps, so nothing
    // that moves the camera can undo this.
    view->Owner().GetTransform().SetPosition(
        {at.x, at.y, view->Owner().GetTransform().Position().z});
    auto tap = [&](nf::Vec3 point) { TapWhereItShows(*view, point); };
    // The first tap lands six units above the portal and has to change nothing. It comes first,
    // because after a successful one the hub would already be in another circle.
    tap({at.x, at.y + 6, 0});
    EXPECT_EQ(manager->CurrentCircleOfHell(), CirclesOfHell::Seventh);
    tap(at);
    EXPECT_EQ(manager->CurrentCircleOfHell(), portal->portalToCircle);
}

// Standing in the farm tunnel's doorway, the camera held against the hub's left wall and floor
// as it is there, the tunnel's large tap area covers the door on the screen and nothing more: a
// tap on the portal beside it goes through the portal, a tap on the door starts the farm run.
TEST_F(SafeAreaTest, TheDoorwayAsksOverEverythingThenOnlyATapOnTheDoorStartsAFarmRun) {
    ASSERT_TRUE(safeArea);
    nf::World& world = *scene.world;
    ShowTheSeventhOnScreen();
    const auto portal = Find<Portal>("PortalHome");
    const auto tunnel = safeArea->Owner().FindChild("FarmTunnel");
    const auto wall = safeArea->Owner().FindChild("CameraLeftLimit");
    const auto floor = safeArea->Owner().FindChild("CameraFloor");
    ASSERT_TRUE(portal && tunnel && wall && floor);
    const nf::Ref<nf::Camera> view = nf::Camera::Main(world);
    ASSERT_TRUE(view);
    nf::UiSystem& ui = world.Service<nf::UiSystem>();
    // Entering the doorway offers the door's large button and opens the question panel in one go;
    // both are checked before the camera is moved.
    nf::HookAccess::TriggerEnter(*tunnel->GetComponent<PortalTunnel>(), *player);
    ASSERT_TRUE(ui.FindElement("FarmBigButton")) << "standing in the doorway offers the tunnel";
    const float halfHeight = view->OrthographicSize();
    // Half the height times the aspect is half the width, so these sums put the view's left edge
    // on the wall and its lower edge on the floor. At 540 by 960 the aspect is 0.5625; a half
    // height of 8 would give a half width of 4.5.
    view->Owner().GetTransform().SetPosition(
        {wall->GetTransform().Position().x + halfHeight * view->Aspect(),
         floor->GetTransform().Position().y + halfHeight,
         view->Owner().GetTransform().Position().z});
    auto tap = [&](nf::Vec3 point) { TapWhereItShows(*view, point); };
    const nf::Vec3 portalAt = portal->Owner().GetTransform().Position();
    // The circle is remembered so that the swallowed tap can be told from one that reached the
    // portal.
    const CirclesOfHell before = manager->CurrentCircleOfHell();
    ASSERT_TRUE(ui.FindElement("FarmPanel")) << "the doorway asks first, over everything";
    // This tap does a single thing: it closes the question. It must not fall through to the portal
    // underneath as well.
    tap(portalAt);
    EXPECT_EQ(manager->CurrentCircleOfHell(), before) << "nothing under the open panel is reached";
    EXPECT_FALSE(ui.FindElement("FarmPanel")) << "a tap beside the question puts it away";
    // The question is asked on entering, so the player has to step out and in again to see it a
    // second time.
    nf::HookAccess::TriggerExit(*tunnel->GetComponent<PortalTunnel>(), *player);
    nf::HookAccess::TriggerEnter(*tunnel->GetComponent<PortalTunnel>(), *player);
    ASSERT_TRUE(ui.FindElement("FarmPanel")) << "stepping in again asks again";
    // The return value tells that the back press was used up by the panel and did not go further.
    EXPECT_TRUE(ui.PressBack());
    EXPECT_FALSE(ui.FindElement("FarmPanel")) << "and the back puts it away too";
    ASSERT_TRUE(ui.FindElement("FarmBigButton")) << "and the door still offers the tunnel";
    // With the question gone, the portal's place on the screen must be free of interface elements,
    // otherwise the large button would take the tap meant for the portal.
    EXPECT_FALSE(
        ui.PointerOverUi(view->WorldToScreen(portalAt).x, view->WorldToScreen(portalAt).y));
    tap(portalAt);
    // The log is checked before the door is tapped, while a line about the farm run could stem
    // only from the tap on the portal.
    EXPECT_FALSE(scene.world.log->Contains(LogLevel::Info, "FARM!"))
        << "a tap on the portal is no tap on the tunnel";
    EXPECT_EQ(manager->CurrentCircleOfHell(), portal->portalToCircle);

    const nf::Vec3 door = tunnel->GetTransform().Position();
    const nf::Vec3 onScreen = view->WorldToScreen(door);
    EXPECT_TRUE(ui.PointerOverUi(onScreen.x, onScreen.y)) << "the large area covers the door";
    tap(door);
    EXPECT_TRUE(scene.world.log->Contains(LogLevel::Info, "FARM!"));
    // The find compares whole log lines, so "farm" has to be a line of its own; the "FARM!"
    // message cannot satisfy it.
    const std::vector<std::string> said = scene.world.log->Texts(LogLevel::Info);
    EXPECT_NE(std::find(said.begin(), said.end(), "farm"), said.end()) << "through the large area";
}

TEST_F(SafeAreaTest, TheCirclePanelShowsTheUnlockedCirclesAndItsButtonsSwitchTheCircle) {
    ASSERT_TRUE(safeArea);
    scene.world.Run(1);
    const auto spot = Find<InteractionOpening>("CircleSelectionSpot");
    ASSERT_TRUE(spot);
    const auto panel = CirclePanel();
    ASSERT_TRUE(panel);
    // In the authored hub the view sits on the panel's parent, so it stays active while the panel
    // is hidden.
    const auto view = panel->Parent()->GetComponent<ChangeCircleView>();
    // The circle is unlocked before the panel opens, because the buttons are brought up to date on
    // opening.
    storage->UblockCicrcelOfHell(CirclesOfHell::First);

    nf::HookAccess::TriggerEnter(*spot, *player);
    EXPECT_TRUE(spot->interactionButton->Owner().ActiveSelf());
    spot->interactionButton->Clicked().Invoke();
    EXPECT_TRUE(panel->ActiveSelf());
    int open = 0;
    // Marks and buttons are matched by index below, so lists of different length would make the
    // loop read out of range.
    ASSERT_EQ(view->lockMarks.size(), view->circleButtons.size());
    for (std::size_t i = 0; i < view->circleButtons.size(); ++i) {
        const auto& button = view->circleButtons[i];
        EXPECT_TRUE(button->Owner().ActiveSelf()) << "every circle is on the panel";
        // A pickable button adds one, so the sum is the number of open circles, here just the
        // First.
        open += button->interactable;
        // The two flags must differ for each circle: an open one has no padlock, a locked one has
        // it.
        EXPECT_NE(view->lockMarks[i]->ActiveSelf(), button->interactable)
            << "a padlock on exactly the locked circles";
    }
    EXPECT_EQ(open, 1);

    storage->UblockCicrcelOfHell(CirclesOfHell::Second);
    // The panel is already open, and opening it again through the large area still refreshes the
    // locks.
    spot->largeInteractionArea->Clicked().Invoke();
    EXPECT_TRUE(view->circleButtons[1]->interactable);
    EXPECT_FALSE(view->lockMarks[1]->ActiveSelf()) << "its padlock is gone";
    scene.world.Run(1);

    // Picking the current circle still raises the change.
    const int before = counter->raised;
    // The First is already the current circle, so the manager's state would not reveal this click;
    // the counter does.
    view->circleButtons[0]->Clicked().Invoke();
    EXPECT_EQ(counter->raised, before + 1);
    view->circleButtons[1]->Clicked().Invoke();
    EXPECT_EQ(manager->CurrentCircleOfHell(), CirclesOfHell::Second);

    nf::HookAccess::TriggerExit(*spot, *player);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(spot->interactionButton->Owner().ActiveSelf());
    EXPECT_EQ(scene.world.log->Count(LogLevel::Error), 0);
}

TEST_F(SafeAreaTest, TheRewardDoublesOnceIntoTheCircleItWasPaidIn) {
    auto popup = test::Place(*scene.world, "RewardPopup");
    const auto view = popup->GetComponent<RewardView>();
    scene.world.Run(1);
    // The circle is chosen before the reward is shown, because the popup remembers the circle that
    // is current at that moment.
    manager->ChangeSaveAreaTo(CirclesOfHell::Third);
    // The reference stays with the Third's record after the move to the Fourth, so both records
    // can be compared later.
    SafeAreaData& third = *manager->CurrentSafeAreaData();
    // Totals are noted first and later checks use differences, so the test does not depend on what
    // the storage starts with.
    const int souls = storage->EchoOfSoulQuantity();
    const int demons = storage->EchoesOfDemonSoulsQuantity();
    view->ShowReward(0, 2, 5);
    scene.world.Run(1);
    ASSERT_TRUE(view->addButton->Owner().ActiveSelf());

    // The doubling is paid where the reward was paid, even after moving on to another circle.
    manager->ChangeSaveAreaTo(CirclesOfHell::Fourth);
    // The doubling is called directly, without an advertisement. Showing the reward adds nothing
    // to the totals itself, so after this call they have grown by one share: 2 demon souls, no
    // souls and 5 materials for the Third.
    view->DoubleBonus();
    EXPECT_EQ(storage->EchoesOfDemonSoulsQuantity(), demons + 2);
    EXPECT_EQ(storage->EchoOfSoulQuantity(), souls);
    EXPECT_EQ(third.CraftMaterialQuantity(), 5);
    EXPECT_EQ(manager->CurrentSafeAreaData()->CraftMaterialQuantity(), 0);
    EXPECT_FALSE(view->addButton->Owner().ActiveSelf());

    // The button is hidden by now, but a second call can still arrive. It must pay nothing, so the
    // totals stay at +2 and 5.
    view->DoubleBonus();
    EXPECT_EQ(storage->EchoesOfDemonSoulsQuantity(), demons + 2) << "doubled once";
    EXPECT_EQ(third.CraftMaterialQuantity(), 5);

    // A new reward may be doubled again.
    view->ShowReward(12, 1, 0);
    EXPECT_TRUE(view->addButton->Owner().ActiveSelf());
    view->DoubleBonus();
    // The new reward brings 12 souls and 1 demon soul. Together with the 2 from the first doubling
    // the demon souls stand at +3.
    EXPECT_EQ(storage->EchoOfSoulQuantity(), souls + 12);
    EXPECT_EQ(storage->EchoesOfDemonSoulsQuantity(), demons + 3);
}

}  // namespace
}  // namespace ninefold
