/*
 * Runs obstacles in a small physics scene and checks who sets them off, how often they hurt, and
 * when they go away. The fixture builds an obstacle as a trigger box with a parameter record. The
 * tests then move a player onto it, or enter its trigger hook by hand, and count plays of
 * "no_organic" as the sign of a hit. A nf::Ref that turns false is the sign of destruction. The
 * last test takes the longer route through a generated level, where a movable obstacle has left
 * its layer but still has to be cleared with the level.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/HookAccess.h"
#include "game/items/ExplodingObstacle.h"
#include "game/items/StaticObstacle.h"
#include "tests/game/items/ItemScene.h"
#include "tests/game/level/LevelTestScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

class ObstaclesTest : public ::testing::Test {
protected:
    ObstaclesTest() {
        spikes = Record("Spikes", ObstacleType::Static, 1.0f);
        drifting = Record("Drifting", ObstacleType::Movable, 1.0f);
    }

    nf::Ref<ObstacleParametersSO> Record(const std::string& name, ObstacleType kind, float damage) {
        auto record = scene.world->GetAssets().Add(name, std::make_unique<ObstacleParametersSO>());
        record->obstacleType = kind;
        record->damage = damage;
        return record;
    }

    // Builds the obstacle in the order the tests need: parent, position, trigger box, then
    // component and record. The record must be set before the world first runs, because a movable
    // obstacle has already left its layer after one step.
    template <class Kind>
    nf::Ref<Kind> MakeObstacle(nf::Vec2 at, nf::Ref<ObstacleParametersSO> record,
                               nf::Ref<nf::SceneObject> parent = {}) {
        auto object = scene.world->CreateObject("Obstacle", parent);
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        auto trigger = object->AddComponent<nf::BoxCollider>();
        trigger->SetSize({1.0f, 0.5f});
        trigger->SetTrigger(true);
        auto obstacle = object->template AddComponent<Kind>();
        // With the chance draw off, presence does not depend on a random number.
        obstacle->spawnAccordingToChance = false;
        obstacle->obstacleParameters = record;
        return obstacle;
    }

    ItemScene scene;
    nf::Ref<ObstacleParametersSO> spikes;
    nf::Ref<ObstacleParametersSO> drifting;
};

TEST_F(ObstaclesTest, StaticSpikesHurtOnEveryNewEntry) {
    auto obstacle = MakeObstacle<StaticObstacle>({0.0f, 0.0f}, spikes);
    auto player = scene.MakePlayer({0.0f, 5.0f});
    // Without gravity the player stays where the test puts it; otherwise it would drop from y = 5
    // towards the spikes between the two entries.
    player->GetComponent<nf::PhysicsBody>()->SetGravityScale(0.0f);
    scene.world.Run(1);
    for (int entry = 1; entry <= 2; ++entry) {
        // Five steps inside the trigger must add one play and not five, so the total equals the
        // entry number: 1, then 2 after leaving and coming back.
        player->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        scene.world.Run(5);
        EXPECT_EQ(scene.Plays("no_organic"), entry) << "staying in is one entry";
        player->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        scene.world.Run(2);
    }
    EXPECT_TRUE(obstacle) << "spikes last as long as their layer";
}

TEST_F(ObstaclesTest, AnExplodingObstacleHurtsOnceAndIsGoneInTheSameContact) {
    auto obstacle = MakeObstacle<ExplodingObstacle>({0.0f, 0.0f}, spikes);
    auto player = scene.MakePlayer({0.0f, 1.0f});
    // The player falls from y = 1 under normal gravity. The loop stops at the first step that
    // destroys the obstacle, with 60 steps as the limit so that a miss fails the test instead of
    // hanging it.
    for (int i = 0; i < 60 && obstacle; ++i)
        scene.world.Run(1);
    EXPECT_FALSE(obstacle);
    EXPECT_EQ(scene.Plays("no_organic"), 1);
    EXPECT_EQ(scene.world->Find("Obstacle"), nullptr);
    (void)player;
}

TEST_F(ObstaclesTest, OnlyTheCharacterSetsThemOff) {
    auto obstacle = MakeObstacle<ExplodingObstacle>({0.0f, 0.0f}, spikes);
    scene.world.Run(1);
    auto rock = scene.world->CreateObject("Rock");
    // Calling the hook directly needs no collider on the rock, so the outcome depends only on who
    // enters.
    nf::HookAccess::TriggerEnter(*obstacle, *rock);
    EXPECT_TRUE(obstacle);
    EXPECT_EQ(scene.Plays("no_organic"), 0);
}

TEST_F(ObstaclesTest, AMovableObstacleLeavesItsLayerAndOutlivesItsDeactivation) {
    auto layer = scene.world->CreateObject("Layer");
    layer->GetTransform().SetPosition({0.0f, 4.0f, 10.0f});
    auto moving = MakeObstacle<StaticObstacle>({1.0f, 5.0f}, drifting, layer);
    auto staying = MakeObstacle<StaticObstacle>({-1.0f, 5.0f}, spikes, layer);
    scene.world.Run(1);
    EXPECT_FALSE(moving->Owner().Parent());
    // The layer sits at (0, 4, 10), so the obstacle's local position was (1, 1, -10). Detaching it
    // without converting to world space would leave it there.
    EXPECT_EQ(moving->GetTransform().Position(), (nf::Vec3{1.0f, 5.0f, 0.0f}))
        << "it keeps its world position";
    EXPECT_EQ(staying->Owner().Parent(), layer);

    layer->SetActive(false);
    EXPECT_TRUE(moving->Owner().ActiveInHierarchy());
    EXPECT_FALSE(staying->Owner().ActiveInHierarchy());
    scene.world->Destroy(*layer);
    EXPECT_TRUE(moving);
    EXPECT_FALSE(staying);
}

TEST_F(ObstaclesTest, RemoveItemTakesTheObstacleAtOnce) {
    auto obstacle = MakeObstacle<StaticObstacle>({0.0f, 0.0f}, spikes);
    scene.world.Run(1);
    // No step runs before the check, so the removal cannot be deferred to the end of a frame.
    obstacle->RemoveItem();
    EXPECT_FALSE(obstacle);
}

TEST(MovableObstacle, GoesWithTheLevelThoughNotWithItsLayer) {
    test::LevelTestScene scene;
    auto record =
        scene.world->GetAssets().Add("Drifting", std::make_unique<ObstacleParametersSO>());
    record->obstacleType = ObstacleType::Movable;
    auto layerTemplate = scene.LayerTemplate("Drift", 4.0f);
    auto child = scene.world->CreateObject("Drifter", layerTemplate);
    child->GetTransform().SetLocalPosition({1.0f, 0.5f, 0.0f});
    auto obstacle = child->AddComponent<StaticObstacle>();
    obstacle->spawnAccordingToChance = false;
    obstacle->obstacleParameters = record;
    scene.AddLevel(11, {layerTemplate});
    scene.Start(11);
    scene.world.Run(1);
    const auto drifters = scene.world->FindObjectsOfType<StaticObstacle>();
    // The template holds a StaticObstacle too, so a count of one means that only the generated
    // copy is found.
    ASSERT_EQ(drifters.size(), 1u);
    const nf::Ref<StaticObstacle> made = drifters[0];
    EXPECT_FALSE(made->Owner().Parent());
    EXPECT_EQ(made->GetTransform().Position(), (nf::Vec3{1.0f, 0.5f, 10.0f}));
    scene.generator->CreatedLayers().First()->SetLayerActive(false);
    EXPECT_TRUE(made->Owner().ActiveInHierarchy());
    // The obstacle has no parent by now, so destroying the layers alone would not take it along.
    scene.generator->AbortGenerateAndClearLevel();
    EXPECT_FALSE(made) << "cleared with the level";
}

}  // namespace
}  // namespace ninefold
