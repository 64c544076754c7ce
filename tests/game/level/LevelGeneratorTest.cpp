/*
 * Drives a level run frame by frame and checks which layers are made, switched off, brought back
 * and removed, and where the end trigger lands. LevelTestScene supplies the controller, the
 * generator and an observed object whose height steers the run. Levels are authored before Start,
 * because the catalogue is read when the controller starts; after that a test moves the observer
 * and runs frames. Active layers are listed newest first, so First is the top layer and Last the
 * lowest one. Layers that fall too far below the observer move to a separate disabled list, whose
 * back is the highest of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HookAccess.h"
#include "tests/game/level/LevelTestScene.h"

namespace ninefold {
namespace {

using test::LevelTestScene;
using Names = std::vector<std::string>;

// Counts through the world rather than through the generator's own reference, so a second trigger
// that the generator had lost track of would still show up. The scene's trigger template is not
// counted: the result is 0 until one is placed.
int TriggerCount(nf::World& world) {
    return static_cast<int>(world.FindObjectsOfType<LevelEndTeleportTrigger>().size());
}

TEST(LevelGenerator, FirstLayerExistsCentredAtDepthTenRightAfterStartGenerate) {
    LevelTestScene scene;
    scene.AddLevel(11, {scene.LayerTemplate("A", 4), scene.LayerTemplate("B", 4)});
    scene.Start(11);
    // No frame runs between StartGenerate and this check, so the first layer has to be made inside
    // that call and not on the next update.
    ASSERT_EQ(scene.generator->CreatedLayers().Count(), 1);
    const nf::Vec3 at = scene.generator->CreatedLayers().First()->GetTransform().Position();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.z, 10.0f);
    EXPECT_TRUE(scene.generator->Generate());
}

TEST(LevelGenerator, StacksEdgeToEdgeAndPlacesOneTriggerAboveTheLastLayerOnceItIsEntered) {
    LevelTestScene scene;
    scene.AddLevel(11, {scene.LayerTemplate("A", 4), scene.LayerTemplate("B", 6),
                        scene.LayerTemplate("C", 2)});
    scene.Start(11);
    // Height 4 is above the lower edges of A (-2) and B (2) but below that of C (8), so the run
    // can make B and then C and must stop there.
    scene.MoveObserver(4.0f);
    scene.world.Run(3);
    // The list runs from top to bottom, so inserting at the front restores the order of making.
    // Centres follow from half heights: A spans -2 to 2, B of height 6 is centred at 2 + 3 = 5 and
    // ends at 8, C of height 2 is centred at 8 + 1 = 9.
    std::vector<float> centres;
    for (const auto& layer : scene.generator->CreatedLayers())
        centres.insert(centres.begin(), layer->GetTransform().Position().y);
    EXPECT_EQ(centres, (std::vector<float>{0.0f, 5.0f, 9.0f}));

    scene.MoveObserver(8.0f);  // exactly on the third layer's lower edge: not inside yet
    scene.world.Run(2);
    EXPECT_EQ(TriggerCount(*scene.world), 0);
    EXPECT_TRUE(scene.generator->Generate());

    scene.MoveObserver(8.01f);
    scene.world.Run(1);
    ASSERT_TRUE(scene.generator->TeleportTrigger());
    EXPECT_FALSE(scene.generator->Generate());
    const nf::Vec3 at = scene.generator->TeleportTrigger()->GetTransform().Position();
    // C ends at 10 and the trigger template's half height is 0.5, so the trigger rests on that
    // edge with its centre at 10.5.
    EXPECT_FLOAT_EQ(at.y, 10.5f);
    EXPECT_EQ(at.x, 1.5f) << "the trigger takes x and z from the observed object";
    EXPECT_EQ(at.z, -3.0f);

    // Further frames and a repeated finish call must neither place another trigger nor add a
    // layer.
    scene.world.Run(5);
    scene.generator->OnLevelFinished();
    EXPECT_EQ(TriggerCount(*scene.world), 1) << "one trigger per run";
    EXPECT_EQ(scene.generator->CreatedLayers().Count(), 3);
}

// One row of the table: how the level is set up, how long the observer climbs and what must have
// been made by then. The first layer comes from the start itself, so a run that does not end makes
// climbFrames + 1 layers.
struct SequenceCase {
    const char* what;
    bool endless;
    bool repetition;
    bool randomStructure;
    int numberOfRepetitions;
    int listed;       // layers A, B, C, D… in the level's list
    int climbFrames;  // frames spent climbing
    Names expected;   // a "?" is any listed layer (drawn at random)
    bool ends;
};

class LevelSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LevelSequence, LayersFollowTheLevelKind) {
    const SequenceCase& c = GetParam();
    LevelTestScene scene;
    std::vector<nf::Ref<nf::SceneObject>> layers;
    // Names are single letters counted up from 'A', which lets the check below turn a name back
    // into an index; this holds for up to 26 layers.
    for (int i = 0; i < c.listed; ++i)
        layers.push_back(scene.LayerTemplate(std::string(1, static_cast<char>('A' + i)), 2));
    auto level = scene.AddLevel(11, layers);
    // The kind of level is set on the asset before Start, so the first layer is already made under
    // these settings.
    level->endlessLevel = c.endless;
    level->levelRepetition = c.repetition;
    level->randomStructure = c.randomStructure;
    level->numberOfRepetitions = c.numberOfRepetitions;
    scene.Start(11);
    for (int i = 0; i < c.climbFrames; ++i)
        scene.ClimbOneFrame();

    const Names made = scene.MadeInOrder();
    ASSERT_EQ(made.size(), c.expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (c.expected[i] == "?") {
            // A random draw cannot be predicted, so only its range is checked: with three listed
            // layers the letter must give 0, 1 or 2.
            EXPECT_LT(made[i][0] - 'A', c.listed) << "layer " << i;
        } else {
            EXPECT_EQ(made[i], c.expected[i]) << "layer " << i;
        }
    }
    // The trigger and the generate flag are two sides of the same state: an ended run has a
    // trigger and no longer generates, a running one is the reverse.
    EXPECT_EQ(static_cast<bool>(scene.generator->TeleportTrigger()), c.ends);
    EXPECT_EQ(scene.generator->Generate(), !c.ends);
}

// The rows cover how the flags combine. With repetition on, the count decides the length: 5 over
// three layers gives those three and two draws, 2 over four layers stops after B. The count also
// wins over endless, so 3 over two layers gives A, B, A and then the trigger. Without a count,
// endless runs go on: 6 climbing frames give 7 layers. An empty list ends even an endless level,
// with a trigger but no layer.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelSequence,
    ::testing::Values(
        SequenceCase{"finite", false, false, false, 0, 3, 10, {"A", "B", "C"}, true},
        SequenceCase{"endless random repeats its working list",
                     true,
                     false,
                     true,
                     0,
                     2,
                     5,
                     {"A", "B", "A", "B", "A", "B"},
                     false},
        SequenceCase{"repeating random draws past its list",
                     false,
                     true,
                     true,
                     5,
                     3,
                     10,
                     {"A", "B", "C", "?", "?"},
                     true},
        SequenceCase{"repeating random stops short of its list",
                     false,
                     true,
                     true,
                     2,
                     4,
                     10,
                     {"A", "B"},
                     true},
        SequenceCase{"endless in authored order",
                     true,
                     false,
                     false,
                     0,
                     3,
                     6,
                     {"A", "B", "C", "A", "B", "C", "A"},
                     false},
        SequenceCase{"repeating in authored order",
                     false,
                     true,
                     false,
                     5,
                     2,
                     10,
                     {"A", "B", "A", "B", "A"},
                     true},
        SequenceCase{"endless and repeating in authored order stops at its count",
                     true,
                     true,
                     false,
                     3,
                     2,
                     10,
                     {"A", "B", "A"},
                     true},
        SequenceCase{"endless with no layers ends at once", true, false, false, 0, 0, 3, {}, true}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) {
        // GoogleTest does not accept spaces in a parameterised test name, so they become
        // underscores. Nothing else is replaced, so a description must be unique and use only
        // letters, digits and spaces.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(LevelGenerator, MaxDistanceBoundaryIsStrictBothWays) {
    LevelTestScene scene;
    // The scene's default of 1000 keeps layers from being switched off, so a test about distance
    // has to lower it.
    scene.generator->maxDistance = 10.0f;
    scene.AddLevel(11, {scene.LayerTemplate("A", 4), scene.LayerTemplate("B", 4)});
    scene.Start(11);
    // The first layer's top edge is at y = 2.
    scene.MoveObserver(12.0f);
    scene.world.Run(3);
    EXPECT_TRUE(scene.generator->DisabledLayers().empty()) << "exactly maxDistance below stays";

    // The distance is measured from the observer down to the layer's top edge: 12.01 - 2 = 10.01
    // exceeds 10 and A goes, while B, ending at 6, is only 6.01 away and stays.
    scene.MoveObserver(12.01f);
    scene.world.Run(1);
    ASSERT_EQ(scene.generator->DisabledLayers().size(), 1u);
    EXPECT_FALSE(scene.generator->DisabledLayers().back()->Owner().ActiveSelf());

    // At a distance of exactly 10 a layer keeps whatever state it has, so sitting on the boundary
    // cannot make it flicker between the two lists.
    scene.MoveObserver(12.0f);
    scene.world.Run(3);
    EXPECT_EQ(scene.generator->DisabledLayers().size(), 1u) << "exactly maxDistance: not back";

    scene.MoveObserver(11.99f);
    scene.world.Run(1);
    EXPECT_TRUE(scene.generator->DisabledLayers().empty());
    // The returning layer must rejoin at the low end of the active list, or the bottom-to-top
    // order would be lost.
    EXPECT_TRUE(scene.generator->CreatedLayers().Last()->Owner().ActiveSelf());
}

TEST(LevelGenerator, FallingBackReactivatesTheHighestDisabledLayerFirstOnePerFrame) {
    LevelTestScene scene;
    scene.generator->maxDistance = 3.0f;
    std::vector<nf::Ref<nf::SceneObject>> layers;
    for (int i = 0; i < 8; ++i)
        layers.push_back(scene.LayerTemplate("L" + std::to_string(i), 2));
    scene.AddLevel(11, layers);
    scene.Start(11);
    for (int i = 0; i < 7; ++i)
        scene.ClimbOneFrame();
    // The eight layers of height 2 have their tops at 1, 3 and so on up to 15. From 14.5 with a
    // limit of 3, tops below 11.5 are out of reach, which covers L0 to L5. The ten frames give the
    // generator time to switch them off.
    scene.MoveObserver(14.5f);
    scene.world.Run(10);
    // This has to be a copy, because the generator's own list shrinks while the loop below walks
    // through the saved one.
    const auto disabledBefore = scene.generator->DisabledLayers();
    ASSERT_GE(disabledBefore.size(), 4u);

    scene.MoveObserver(0.0f);
    // Layers were disabled from the bottom up, so walking backwards visits the highest first. That
    // order keeps the active stack free of gaps while it grows downwards again.
    for (auto it = disabledBefore.rbegin(); it != disabledBefore.rend(); ++it) {
        const std::size_t left = scene.generator->DisabledLayers().size();
        scene.world.Run(1);
        ASSERT_EQ(scene.generator->DisabledLayers().size(), left - 1) << "one per frame";
        EXPECT_EQ(scene.generator->CreatedLayers().Last(), *it);
        EXPECT_TRUE((*it)->Owner().ActiveSelf());
    }
    EXPECT_EQ(scene.generator->CreatedLayers().Last()->Owner().Name(), "L0");
}

TEST(LevelGenerator, ForceAttachSafeAreaMidLevelEndsAboveTheCurrentTopLayer) {
    LevelTestScene scene;
    std::vector<nf::Ref<nf::SceneObject>> layers;
    for (int i = 0; i < 5; ++i)
        layers.push_back(scene.LayerTemplate("L" + std::to_string(i), 2));
    auto level = scene.AddLevel(11, layers);
    scene.Start(11);
    scene.ClimbOneFrame();
    ASSERT_EQ(scene.generator->CreatedLayers().Count(), 2);

    scene.controller->ForceAttachSafeArea();
    EXPECT_FALSE(scene.generator->Generate());
    // Two layers had been made out of five, so the working list is cut to those two and the top
    // one becomes the last.
    EXPECT_EQ(level->LayersCount(), 2) << "the rest of the working list is dropped";
    scene.MoveObserver(1.0f);  // on the top layer's lower edge: not inside it yet
    scene.world.Run(2);
    EXPECT_FALSE(scene.generator->TeleportTrigger());

    scene.ClimbOneFrame();
    ASSERT_TRUE(scene.generator->TeleportTrigger());
    // L1 is centred at 2 with height 2, so it ends at 3 and the trigger sits at 3 + 0.5. Forcing
    // the end only shortens the level; the observer still has to enter the top layer before the
    // trigger appears.
    EXPECT_FLOAT_EQ(scene.generator->TeleportTrigger()->GetTransform().Position().y, 3.5f);
    scene.world.Run(3);
    EXPECT_EQ(scene.generator->CreatedLayers().Count(), 2);
}

TEST(LevelGenerator, ForceAttachSafeAreaWithNoLevelStillSetsItsFlags) {
    LevelTestScene scene;
    scene.Start(99);
    EXPECT_TRUE(scene.generator->CreatedLayers().IsEmpty());
    // The flag is raised by hand first, since without a run it could already be false and the
    // check would prove nothing.
    scene.generator->SetGenerate(true);
    scene.controller->ForceAttachSafeArea();
    EXPECT_FALSE(scene.generator->Generate());
}

TEST(LevelGenerator, ATemplateWithoutLayerEndsTheRoutineWithItsErrorAboveTheLastGoodLayer) {
    LevelTestScene scene;
    auto broken = scene.world->CreateTemplate("NoLayer");
    scene.AddLevel(11, {scene.LayerTemplate("A", 4), broken, scene.LayerTemplate("B", 4)});
    scene.Start(11);
    // One frame is enough for the whole failure: the copy is made, found unusable and destroyed,
    // the error is logged and the trigger is placed at A's top edge, 2 + 0.5.
    scene.ClimbOneFrame();
    EXPECT_EQ(scene.world.log->Count(nf::LogLevel::Error), 1);
    EXPECT_TRUE(scene.world.log->Contains(nf::LogLevel::Error,
                                          "На слое уровня отсутствует компонент Layer!"));
    EXPECT_FALSE(scene.world->Find("NoLayer")) << "the unusable copy is destroyed";
    ASSERT_TRUE(scene.generator->TeleportTrigger());
    EXPECT_FLOAT_EQ(scene.generator->TeleportTrigger()->GetTransform().Position().y, 2.5f);

    // B is listed after the broken template and must not be reached, so climbing on adds no layer
    // and no second error.
    for (int i = 0; i < 4; ++i)
        scene.ClimbOneFrame();
    EXPECT_EQ(scene.generator->CreatedLayers().Count(), 1) << "the routine has ended";
    EXPECT_EQ(scene.world.log->Count(nf::LogLevel::Error), 1);
}

TEST(LevelGenerator, AbortRemovesActiveAndDisabledLayersAndTheTriggerAndMayRepeat) {
    LevelTestScene scene;
    scene.generator->maxDistance = 2.0f;
    scene.AddLevel(11, {scene.LayerTemplate("A", 2), scene.LayerTemplate("B", 2),
                        scene.LayerTemplate("C", 2)});
    scene.Start(11);
    for (int i = 0; i < 4; ++i)
        scene.ClimbOneFrame();
    scene.MoveObserver(10.0f);
    scene.world.Run(3);
    ASSERT_FALSE(scene.generator->DisabledLayers().empty());
    ASSERT_TRUE(scene.generator->TeleportTrigger());

    // Gathers references from both lists before the abort, because a layer sits in only one of
    // them. After the abort, a reference to a destroyed layer tests as false.
    std::vector<nf::Ref<Layer>> made = scene.generator->DisabledLayers();
    for (const auto& layer : scene.generator->CreatedLayers())
        made.push_back(layer);
    ASSERT_EQ(made.size(), 3u);

    scene.controller->AbortGenerateAndClearLevel();
    // The second call meets an already empty level and must leave it that way.
    scene.controller->AbortGenerateAndClearLevel();
    for (const auto& layer : made)
        EXPECT_FALSE(layer);
    EXPECT_EQ(TriggerCount(*scene.world), 0);
    EXPECT_TRUE(scene.generator->CreatedLayers().IsEmpty());
    EXPECT_TRUE(scene.generator->DisabledLayers().empty());

    scene.MoveObserver(0.0f);
    // The controller is called directly, as its behaviours have been started already. The new
    // first layer is centred at 0 again and does not continue above the old stack.
    scene.controller->StartGenerate();
    EXPECT_EQ(scene.generator->CreatedLayers().Count(), 1) << "a new run starts from scratch";
    EXPECT_EQ(scene.generator->CreatedLayers().First()->GetTransform().Position().y, 0.0f);
}

TEST(LevelEndTeleportTrigger, ThePlayerSpendsItAndItIsGoneTenSecondsLater) {
    LevelTestScene scene;
    scene.AddLevel(11, {scene.LayerTemplate("A", 2)});
    scene.Start(11);
    scene.ClimbOneFrame();
    auto trigger = scene.generator->TeleportTrigger();
    ASSERT_TRUE(trigger);
    auto stranger = scene.world->CreateObject("Rock");
    // Calls the trigger's enter hook directly, so no colliders or physics steps are needed to
    // bring the objects into contact.
    nf::HookAccess::TriggerEnter(*trigger, *stranger);
    EXPECT_TRUE(trigger->Owner().ActiveSelf()) << "only the player counts";

    auto player = scene.world->CreateObject("Hero");
    player->SetTag("Player");
    nf::HookAccess::TriggerEnter(*trigger, *player);
    // Being spent has two stages: the object is switched off at once, but stays alive until its
    // delay is over.
    EXPECT_FALSE(trigger->Owner().ActiveSelf());
    scene.world.Run(450);  // nine seconds
    EXPECT_TRUE(trigger);
    // At 0.02 seconds a frame, 450 frames are 9 seconds and 550 are 11, so the two checks bracket
    // the ten-second delay without depending on the exact frame.
    scene.world.Run(100);
    EXPECT_FALSE(trigger);
}

}  // namespace
}  // namespace ninefold
