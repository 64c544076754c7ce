/*
 * Drives flying and shooting enemies, their shots and their deaths through a simulated world with
 * frames of 0.02 s. EnemiesTest assembles an enemy in code from one shared record, and ShooterTest
 * adds a shot template that uses the same record. Movement and firing are observed by running
 * frames and sampling positions or counting shots. Contacts come either from real physics or from
 * HookAccess, which calls the hook at a chosen moment. Most expected numbers follow from a speed
 * or a delay multiplied by the frame length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/HookAccess.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteLibrary.h"
#include "game/items/EnemyDethScript.h"
#include "game/items/FlyingEnemy.h"
#include "game/items/ShooterEnemy.h"
#include "game/items/Shot.h"
#include "game/items/deathAnimationEnable.h"
#include "tests/game/items/ItemScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

// The record must have its values before MakeEnemy runs, because an enemy copies them when it is
// initialised. A test that needs other values has to change the record first.
class EnemiesTest : public ::testing::Test {
protected:
    EnemiesTest() {
        record = scene.world->GetAssets().Add("TestEnemy", std::make_unique<EnemyDataSO>());
        record->m_ID = "imp";
        record->m_Damage = 1.0f;
        record->m_AttackSpeed = 1.5f;
        record->m_Spraite = scene.world->Service<nf::SpriteLibrary>().Load("soul_wisp");
    }

    // An enemy as the templates lay it out: tag, layer 10, a kinematic body, a solid body
    // circle, a reach trigger of radius `reach`, a picture, and a death effect child.
    template <class Kind>
    nf::Ref<Kind> MakeEnemy(nf::Vec2 at, float reach = 3.0f) {
        // Everything is attached while the object is inactive, so the enemy's start-up code finds
        // its record, colliders and effect already in place when SetActive(true) runs at the end.
        // Activating earlier would start it half built.
        auto object = scene.world->CreateObject("Enemy");
        object->SetActive(false);  // authored first, created on activation as a copy would be
        object->SetTag("Enemy");
        object->SetLayer(10);
        object->GetTransform().SetPosition({at.x, at.y, 10.0f});
        object->AddComponent<nf::PhysicsBody>()->SetBodyType(nf::BodyType::Kinematic);
        object->AddComponent<nf::CircleCollider>()->SetRadius(0.35f);
        auto area = object->AddComponent<nf::CircleCollider>();
        area->SetRadius(reach);
        area->SetTrigger(true);
        object->AddComponent<nf::SpriteRenderer>();
        auto effect = scene.world->CreateObject("Death", object);
        effect->SetActive(false);
        auto burst = effect->AddComponent<nf::ParticleBurst>();
        // The effect's script gets its burst by reference here, while the effect is still
        // inactive; the death script switches the effect on later.
        effect->AddComponent<deathAnimationEnable>()->m_ParticleSystem = burst;
        auto enemy = object->template AddComponent<Kind>();
        enemy->enemyData = record;
        auto death = object->AddComponent<EnemyDethScript>();
        // Switches off the random spawn check, which could otherwise make a test's enemy disappear
        // by chance.
        death->spawnAccordingToChance = false;
        death->particleAnimation = effect;
        object->SetActive(true);
        return enemy;
    }

    // A player that hangs where it is put.
    nf::Ref<nf::SceneObject> FloatingPlayer(nf::Vec2 at) {
        auto player = scene.MakePlayer(at);
        player->GetComponent<nf::PhysicsBody>()->SetGravityScale(0.0f);
        return player;
    }

    // Declared before the record because members are built in order and the constructor body uses
    // both; the references held by a test point into this world.
    ItemScene scene;
    nf::Ref<EnemyDataSO> record;
};

TEST_F(EnemiesTest, EnemiesPassThroughOneAnotherButNotThroughTheCharacter) {
    MakeEnemy<FlyingEnemy>({0.0f, 0.0f});
    // Layer 10 is the one MakeEnemy assigns and layer 9 is the one ItemScene gives the character.
    // The pair is read after an enemy exists.
    EXPECT_FALSE(scene.Physics().LayersCollide(10, 10));
    EXPECT_TRUE(scene.Physics().LayersCollide(9, 10));
}

TEST_F(EnemiesTest, InitCopiesTheRecord) {
    auto enemy = MakeEnemy<ShooterEnemy>({0.0f, 0.0f});
    EXPECT_EQ(enemy->ID(), "imp");
    EXPECT_EQ(enemy->Damage(), 1.0f);
    EXPECT_EQ(enemy->AttackSpeed(), 1.5f);
    EXPECT_EQ(enemy->Spriterenderer()->GetSprite(), record->m_Spraite);

    // A set too short for the circle leaves the record's picture.
    const auto death = enemy->GetComponent<EnemyDethScript>();
    death->useFirstStyle = false;
    death->spritesOfFirstEnemy = {scene.world->Service<nf::SpriteLibrary>().Load("imp")};
    death->ApplyCircleStyle();
    EXPECT_EQ(enemy->Spriterenderer()->GetSprite(), record->m_Spraite);
}

TEST_F(EnemiesTest, AFlyingEnemyClosesInAtItsSpeedPerStepWhileTheCharacterIsInReach) {
    auto enemy = MakeEnemy<FlyingEnemy>({0.0f, 0.0f});
    auto player = FloatingPlayer({2.5f, 0.0f});
    // One frame lets physics report the player inside the reach trigger before sampling starts.
    scene.world.Run(1);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        xs.push_back(enemy->GetTransform().Position().x);
        scene.world.Run(1);
    }
    // 0.04 is a speed of 2 units a second over a 0.02 s step. Comparing neighbouring samples also
    // catches a single skipped or doubled move.
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], 0.04f, 1e-5f) << "step " << i;
    // MakeEnemy put the enemy at depth 10, so a depth of 0 shows that the chase itself sets z.
    EXPECT_EQ(enemy->GetTransform().Position().z, 0.0f);
    EXPECT_FALSE(enemy->Spriterenderer()->FlipX()) << "the character is to the right";

    player->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    // This frame lets the exit from the trigger register; the enemy may still move during it, so
    // the resting position is read afterwards.
    scene.world.Run(1);
    const float left = enemy->GetTransform().Position().x;
    scene.world.Run(10);
    EXPECT_EQ(enemy->GetTransform().Position().x, left) << "out of reach it stays";
}

TEST_F(EnemiesTest, MoveToPointNeverPassesTheTargetAndFacesIt) {
    // The small reach and the lack of a player keep the enemy's own chase out of the way, so the
    // direct calls below account for the movement.
    auto enemy = MakeEnemy<FlyingEnemy>({0.0f, 0.0f}, 0.1f);
    auto target = scene.world->CreateObject("Target");
    nf::World& world = *scene.world;
    // Each case's target is given relative to where the enemy stands when it starts.
    const struct {
        const char* what;
        nf::Vec2 offset;
        float speed;
        nf::Vec2 moved;
        // The expected FlipX after the case. The facing carries over between cases, so their order
        // matters: the second expects true only because the first turned the enemy left.
        bool mirrored;
    } cases[] = {
        {"a long way: one step's length", {-3.0f, -4.0f}, 50.0f, {-0.6f, -0.8f}, true},
        {"equal x: the facing stays", {0.0f, 3.0f}, 0.0f, {0.0f, 0.0f}, true},
        {"speed 0 only turns", {5.0f, 0.0f}, 0.0f, {0.0f, 0.0f}, false},
        {"closer than a step: lands on it", {0.01f, 0.01f}, 2.0f, {0.01f, 0.01f}, false},
    };
    for (const auto& c : cases) {
        const nf::Vec3 from = enemy->GetTransform().Position();
        target->GetTransform().SetPosition({from.x + c.offset.x, from.y + c.offset.y, 0.0f});
        // MoveToPoint takes its duration from the world's clock, so the call has to sit between
        // begin and end. In the first case 50 * 0.02 allows 1 unit along (-3, -4), whose length is
        // 5, giving (-0.6, -0.8). In the last, a step of 0.04 exceeds the distance of about 0.014,
        // so the move ends on the target.
        world.GetTime().BeginPhysicsStep();  // a step's duration: 0.02 s
        enemy->MoveToPoint(*target, c.speed);
        world.GetTime().EndPhysicsStep();
        const nf::Vec3 at = enemy->GetTransform().Position();
        EXPECT_NEAR(at.x - from.x, c.moved.x, 1e-4f) << c.what;
        EXPECT_NEAR(at.y - from.y, c.moved.y, 1e-4f) << c.what;
        EXPECT_EQ(at.z, 0.0f) << c.what;
        EXPECT_EQ(enemy->Spriterenderer()->FlipX(), c.mirrored) << c.what;
    }
}

// Adds a shot template to the enemy setup. Tests change fields on the template's component before
// copies are made, so the copies start out with those values.
class ShooterTest : public EnemiesTest {
protected:
    ShooterTest() {
        auto shotTemplate = scene.world->CreateTemplate("Shot");
        shotTemplate->SetLayer(10);
        shotTemplate->AddComponent<nf::PhysicsBody>()->SetBodyType(nf::BodyType::Kinematic);
        auto trigger = shotTemplate->AddComponent<nf::CircleCollider>();
        trigger->SetRadius(0.1f);
        trigger->SetTrigger(true);
        shot = shotTemplate->AddComponent<Shot>();
        shot->enemyData = record;
    }

    // Counts live copies. The template is not among them: the first test expects 0 while the
    // template already exists.
    int Shots() { return static_cast<int>(scene.world->FindObjectsOfType<Shot>().size()); }
    // Shots fly at the object carrying the character's controller.
    nf::Ref<nf::SceneObject> Character(nf::Vec2 at) { return scene.PlaceCharacter(at); }

    nf::Ref<Shot> shot;  // the template's
};

TEST_F(ShooterTest, FiresAtOnceOnEntryThenOnceEveryAttackSpeedEvenAcrossALeave) {
    shot->moveSpeed = 0.0f;  // the shots stay where they are made, so they can be counted
    // Far longer than the test runs, so no shot expires and the count can only grow; a rise then
    // means that one was fired.
    shot->shotLifeTime = 100.0f;
    auto shooter = MakeEnemy<ShooterEnemy>({0.0f, 0.0f});
    shooter->shotObject = nf::Ref<nf::SceneObject>(shot->Owner());
    auto player = Character({-20.0f, 0.0f});
    scene.world.Run(5);
    ASSERT_EQ(Shots(), 0);

    player->GetTransform().SetPosition({-2.5f, 0.0f, 0.0f});
    std::vector<double> fired;
    // Records the game time of a frame in which the count rose, which gives firing times accurate
    // to one frame.
    auto step = [&] {
        const int before = Shots();
        scene.world.Run(1);
        if (Shots() > before) fired.push_back(scene.world->GetTime().GameTime());
    };
    step();
    ASSERT_EQ(fired.size(), 1u) << "the first shot leaves as soon as the character is in reach";
    EXPECT_TRUE(shooter->Spriterenderer()->FlipX()) << "it turned to face the character";
    const auto made = scene.world->FindObjectsOfType<Shot>();
    ASSERT_EQ(made.size(), 1u);
    // The shooter is at 0 and the character at -2.5, so a shot made one unit toward it starts at x
    // = -1.
    EXPECT_NEAR(made[0]->GetTransform().Position().x, -1.0f, 1e-4f) << "one unit toward it";

    for (int i = 0; i < 25; ++i)  // half a second in reach
        step();
    player->GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i)
        step();
    // Back in reach about 0.7 s after the first shot, well before the 1.5 s interval is over.
    // Shots are due at 0, 1.5 and 3.0 s, and the run ends near 3.2 s, hence three.
    player->GetTransform().SetPosition({-2.5f, 0.0f, 0.0f});
    for (int i = 0; i < 125; ++i)  // up to 3.2 s after the first shot
        step();
    ASSERT_EQ(fired.size(), 3u);
    // The tolerance is one 0.02 s frame plus a little for rounding, because a shot can only leave
    // on a frame.
    EXPECT_NEAR(fired[1] - fired[0], 1.5, 0.021) << "re-entering early does not fire early";
    EXPECT_NEAR(fired[2] - fired[1], 1.5, 0.021);
}

TEST_F(ShooterTest, AShotFliesStraightAtTheCharacterAndIsGoneAfterItsLifetime) {
    // The character is 50 units away and a shot covers about 6 in its lifetime, so it cannot end
    // by hitting.
    Character({30.0f, 40.0f});
    auto made = scene.world->Instantiate(*shot, nf::Vec3{0.0f, 0.0f, 0.0f}, 0.0f);
    scene.world.Run(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->damage, 1.0f) << "from its record";
    const nf::Vec2 velocity = made->GetComponent<nf::PhysicsBody>()->Velocity();
    // The direction (30, 40) / 50 is (0.6, 0.8); at 3 units a second that gives (1.8, 2.4).
    EXPECT_NEAR(velocity.x, 1.8f, 1e-4f);
    EXPECT_NEAR(velocity.y, 2.4f, 1e-4f);
    scene.world.Run(98);  // 1.96 s after it started
    EXPECT_TRUE(made);
    scene.world.Run(3);
    EXPECT_FALSE(made) << "a miss lasts shotLifeTime (2 s)";
}

TEST_F(ShooterTest, AShotMadeWithNoCharacterAboutIsDestroyedAtOnce) {
    auto made = scene.world->Instantiate(*shot, nf::Vec3{0.0f, 0.0f, 0.0f}, 0.0f);
    scene.world.Run(1);
    EXPECT_FALSE(made);
}

TEST_F(ShooterTest, AShotIsGoneWhenItReachesTheCharacterAndFliesThroughAnythingElse) {
    auto player = Character({3.0f, 0.0f});
    auto bystander = scene.world->CreateObject("Bystander");
    bystander->AddComponent<nf::PhysicsBody>()->SetGravityScale(0.0f);
    bystander->GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
    // The box's far edge is at 1.5 + 0.2 = 1.7, the position the shot must have passed below.
    bystander->AddComponent<nf::BoxCollider>()->SetSize({0.4f, 0.4f});
    auto made = scene.world->Instantiate(*shot, nf::Vec3{0.0f, 0.0f, 0.0f}, 0.0f);
    scene.world.Run(30);  // 0.6 s at 3 units a second: past the bystander
    ASSERT_TRUE(made);
    EXPECT_GT(made->GetTransform().Position().x, 1.7f);
    // By now about 1.2 s have passed, short of the 2 s lifetime, so the shot's end comes from
    // reaching the character at x = 3.
    scene.world.Run(30);
    EXPECT_FALSE(made);
    (void)player;
}

TEST_F(EnemiesTest, ADeathVanishesAtOnceSoundsOnceAndEndsTheEnemy0_8SecondsLater) {
    auto enemy = MakeEnemy<FlyingEnemy>({0.0f, 0.0f});
    // The player's lower edge is at 0.5 and the enemy's body ends at 0.35, so the first frame
    // brings no real contact and the hook call below is the first touch.
    auto player = scene.MakePlayer({0.0f, 0.8f});
    scene.world.Run(1);
    const auto death = enemy->GetComponent<EnemyDethScript>();
    nf::HookAccess::CollisionStart(*enemy, {player, {0.0f, -1.0f}});
    EXPECT_EQ(scene.Plays("organic"), 1);
    // The picture is hidden through its alpha alone; red staying at 1 shows that the rest of the
    // colour is kept.
    EXPECT_EQ(enemy->Spriterenderer()->GetColor().a, 0.0f);
    EXPECT_EQ(enemy->Spriterenderer()->GetColor().r, 1.0f);
    for (const auto& collider : enemy->Owner().GetComponents<nf::Collider>())
        EXPECT_FALSE(collider->Enabled()) << "it touches nothing more";
    EXPECT_FALSE(enemy->Enabled()) << "it chases and shoots no more";
    ASSERT_TRUE(death->particleAnimation);
    EXPECT_TRUE(death->particleAnimation->ActiveInHierarchy());
    EXPECT_GT(death->particleAnimation->GetComponent<nf::ParticleBurst>()->AliveCount(), 0);
    EXPECT_TRUE(death->oneTime);

    // The second contact comes 10 frames in and must not restart the delay. The enemy still exists
    // after 38 frames (0.76 s) and is gone after 41 (0.82 s); a restarted delay would keep it
    // until about frame 50.
    scene.world.Run(10);
    nf::HookAccess::CollisionStart(*enemy, {player, {0.0f, -1.0f}});
    EXPECT_EQ(scene.Plays("organic"), 1) << "one contact sound per enemy";
    scene.world.Run(28);
    EXPECT_TRUE(enemy);
    scene.world.Run(3);
    EXPECT_FALSE(enemy) << "0.8 s after the first touch";
}

TEST_F(EnemiesTest, FallingOntoAnEnemyKillsItWithOneSound) {
    auto enemy = MakeEnemy<FlyingEnemy>({0.0f, 0.0f}, 0.5f);
    scene.MakePlayer({0.0f, 1.5f});
    // Here the contact comes from physics as the player falls, with 2 s as the limit. The ten
    // frames that follow give a repeated sound the chance to show up.
    for (int i = 0; i < 100 && scene.Plays("organic") == 0; ++i)
        scene.world.Run(1);
    scene.world.Run(10);
    EXPECT_EQ(scene.Plays("organic"), 1);
    EXPECT_EQ(enemy->Spriterenderer()->GetColor().a, 0.0f);
}

TEST_F(EnemiesTest, OtherContactsAreIgnored) {
    auto enemy = MakeEnemy<FlyingEnemy>({0.0f, 0.0f});
    // The rock lacks the "Player" tag, so the contact must leave both the sound count and the
    // picture's alpha untouched.
    auto other = scene.world->CreateObject("Rock");
    nf::HookAccess::CollisionStart(*enemy, {other, {0.0f, -1.0f}});
    EXPECT_EQ(scene.Plays("organic"), 0);
    EXPECT_EQ(enemy->Spriterenderer()->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace ninefold
