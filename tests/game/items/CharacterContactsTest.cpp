/*
 * Checks what obstacles, pickups, shots and platforms do to the real character on contact: health,
 * mana, the warning bubble and sounds. The fixture lets the revive immunity pass and sets health
 * to 5, so every loss can be worked out exactly. A test builds an item, fills in its fields, runs
 * a frame and then calls the item's contact hook itself, which makes the number and order of
 * contacts certain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/HookAccess.h"
#include "game/items/BasePlatform.h"
#include "game/items/EchoOfTheSoulItem.h"
#include "game/items/ExplodingObstacle.h"
#include "game/items/GraspingObstacle.h"
#include "game/items/GraspingObstacleGrab.h"
#include "game/items/Shot.h"
#include "game/items/StaticObstacle.h"
#include "game/player/PlayerController.h"
#include "game/player/TalkingPlayer.h"
#include "tests/game/items/ItemScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

// The items against the authored character, once its revive immunity has run out; it hangs in
// the air, so only the contacts a test makes reach it.
class CharacterContactsTest : public ::testing::Test {
protected:
    CharacterContactsTest() {
        character = scene.PlaceCharacter({0.0f, 0.0f});
        player = character->GetComponent<PlayerController>();
        // Turns 3.1 seconds into a number of fixed steps. Rounding matters because the division
        // may land just below a whole number, and plain truncation would then drop a step.
        scene.world.Run(static_cast<int>(std::lround(3.1 / nf::Time::kFixedDeltaTime)));
        // Set after the wait, so nothing that happens during those steps can alter the starting
        // value.
        player->Character().m_Hp = 5;
        record = scene.world->GetAssets().Add("Hurts", std::make_unique<ObstacleParametersSO>());
        // A fraction on purpose: truncated it takes 2, rounded it would take 3.
        record->damage = 2.7f;
    }

    int Hp() { return player->Character().m_Hp; }

    template <class Kind>
    nf::Ref<Kind> Make(const char* name) {
        auto object = scene.world->CreateObject(name);
        auto item = object->template AddComponent<Kind>();
        item->spawnAccordingToChance = false;
        return item;
    }

    ItemScene scene;
    nf::Ref<nf::SceneObject> character;
    nf::Ref<PlayerController> player;
    nf::Ref<ObstacleParametersSO> record;
};

TEST_F(CharacterContactsTest, ObstaclesHurtByTheirRecordsDamageTruncated) {
    ASSERT_FALSE(player->IsImmortal());
    auto spikes = Make<StaticObstacle>("Spikes");
    spikes->obstacleParameters = record;
    auto bomb = Make<ExplodingObstacle>("Bomb");
    bomb->obstacleParameters = record;
    scene.world.Run(1);

    nf::HookAccess::TriggerEnter(*spikes, *character);
    // From 5 to 3 here, and the bomb's equal damage then takes 3 to 1. Rounding up would have left
    // 2 after the first contact.
    EXPECT_EQ(Hp(), 3) << "2.7 takes 2";
    nf::HookAccess::TriggerEnter(*bomb, *character);
    EXPECT_EQ(Hp(), 1);
    // A reference to a destroyed object tests as false, and no frame has run since the contact.
    EXPECT_FALSE(bomb) << "gone in the same contact";
    EXPECT_EQ(scene.Plays("no_organic"), 2);
}

TEST_F(CharacterContactsTest, TheGraspingPartHurtsByItsObstaclesDamage) {
    auto claw = Make<GraspingObstacle>("Claw");
    claw->obstacleParameters = record;
    // The part is a child of the claw, and the two are also linked by fields both ways: the claw
    // knows its part, and the part finds its damage through `parent`.
    auto part = scene.world->CreateObject("Grip", nf::Ref<nf::SceneObject>(claw->Owner()));
    claw->obstacleGO = part;
    auto grab = part->AddComponent<GraspingObstacleGrab>();
    grab->parent = claw;
    scene.world.Run(1);
    // Puts the claw by hand into the state in which its part hurts; the first hit must end that
    // state, so the second contact takes nothing.
    claw->follow = false;
    claw->fire = true;
    nf::HookAccess::TriggerEnter(*grab, *character);
    EXPECT_EQ(Hp(), 3);
    nf::HookAccess::TriggerEnter(*grab, *character);
    EXPECT_EQ(Hp(), 3) << "returning, it hurts no one";
}

TEST_F(CharacterContactsTest, ASoulGivesItsManaOnce) {
    // Leaves a known, moderate amount of mana before the pickup.
    player->Character().m_Mp = 40;
    auto soul = Make<EchoOfTheSoulItem>("Soul");
    scene.world.Run(1);
    // Read after the frame has run, so a change of mana during that frame does not count as the
    // soul's gift.
    const int before = player->Character().m_Mp;
    nf::HookAccess::TriggerEnter(*soul, *character);
    // The second contact comes with no frame between: the total must rise by 3, not by 6.
    nf::HookAccess::TriggerEnter(*soul, *character);
    EXPECT_EQ(player->Character().m_Mp, before + 3);
}

TEST_F(CharacterContactsTest, AShotHurtsByItsOwnRecordAndAimsAtTheCharacter) {
    auto shotRecord = scene.world->GetAssets().Add("ShotRecord", std::make_unique<EnemyDataSO>());
    // The shot takes its damage from this record of its own and not from the obstacle record in
    // the fixture, so health goes from 5 to 4.
    shotRecord->m_Damage = 1.0f;
    auto shotTemplate = scene.world->CreateTemplate("Shot");
    shotTemplate->AddComponent<nf::PhysicsBody>()->SetBodyType(nf::BodyType::Kinematic);
    auto shot = shotTemplate->AddComponent<Shot>();
    shot->enemyData = shotRecord;
    const nf::Vec3 at = character->GetTransform().Position();
    // Placed 3 to the left at the same height, so a shot aimed at the character must fly along
    // positive x.
    auto made = scene.world->Instantiate(*shot, nf::Vec3{at.x - 3.0f, at.y, 0.0f}, 0.0f);
    scene.world.Run(1);
    ASSERT_TRUE(made);
    EXPECT_NEAR(made->GetComponent<nf::PhysicsBody>()->Velocity().x, 3.0f, 1e-4f);
    nf::HookAccess::TriggerEnter(*made, *character);
    EXPECT_EQ(Hp(), 4);
    // Concerns the copy that was fired; the template it was made from is a separate object.
    EXPECT_FALSE(made);
}

TEST_F(CharacterContactsTest, EveryObstacleRaisesTheDangerBubbleAndTheClawOnlyWhenItSees) {
    auto talk = character->GetComponent<TalkingPlayer>();
    ASSERT_TRUE(talk && talk->panel && talk->spriteTalk);
    auto spikes = Make<StaticObstacle>("Spikes");
    auto bomb = Make<ExplodingObstacle>("Bomb");
    auto claw = Make<GraspingObstacle>("Claw");
    auto part = scene.world->CreateObject("Grip", nf::Ref<nf::SceneObject>(claw->Owner()));
    claw->obstacleGO = part;
    auto grab = part->AddComponent<GraspingObstacleGrab>();
    grab->parent = claw;
    scene.world.Run(1);
    // Starts from the other picture, so the danger sprite seen below must have been set by a
    // contact.
    talk->spriteTalk->SetSprite(talk->dialog);

    const struct {
        const char* what;
        nf::Behaviour* item;
        // False for the grasping part: the warning belongs to the claw's detection area, not to
        // the grip.
        bool warns;
    } cases[] = {{"spikes", spikes.Get(), true},
                 {"bomb", bomb.Get(), true},
                 {"claw's detection area", claw.Get(), true},
                 {"claw's grasping part", grab.Get(), false}};
    for (const auto& c : cases) {
        // Hidden before each contact, otherwise the bubble raised by the previous item would make
        // the next one pass.
        talk->panel->SetActive(false);
        nf::HookAccess::TriggerEnter(*c.item, *character);
        EXPECT_EQ(talk->panel->ActiveSelf(), c.warns) << c.what;
        // Where no warning is due the picture is not compared, since it still shows what the
        // earlier items set.
        if (c.warns) {
            EXPECT_EQ(talk->spriteTalk->GetSprite(), talk->danger) << c.what;
        }
    }
}

TEST_F(CharacterContactsTest, TheSturdyBoyLandsWithTheStoneDemonsJump) {
    auto platform = Make<BasePlatform>("Platform");
    scene.world.Run(1);
    player->isSturdyBoy = true;
    // A downward speed of 2 makes this a landing. The flag on the player chooses the sound, and
    // the plain jump must stay silent.
    nf::HookAccess::CollisionStart(*platform, {character, {0.0f, -2.0f}});
    EXPECT_EQ(scene.Plays("stoneDemon_Jump"), 1);
    EXPECT_EQ(scene.Plays("jump"), 0);
    player->isSturdyBoy = false;
    // The same platform and the same contact again, so the flag is the only thing that can account
    // for the other sound.
    nf::HookAccess::CollisionStart(*platform, {character, {0.0f, -2.0f}});
    EXPECT_EQ(scene.Plays("jump"), 1);
}

}  // namespace
}  // namespace ninefold
