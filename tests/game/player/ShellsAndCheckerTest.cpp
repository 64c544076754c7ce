/*
 * Moves shells onto a character hanging in the air, or puts height checkers around it, and reads
 * the outcome from flight, sprite, sound loop, hit points and log. A shell gets its data while out
 * of reach, and the physics step after the move makes the contact. The data's skin type decides
 * what follows: a timed flying form, more hit points or just a new look. A checker needs no
 * contact: it compares heights and ends the running form once.
 */
#include <gtest/gtest.h>

#include "engine/core/HookAccess.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerChecker.h"
#include "game/player/ShellsSkinsScript.h"
#include "game/player/SkinsSO.h"
#include "tests/game/player/PlayerScene.h"

namespace ninefold {
namespace {

using nf::LogLevel;

// The authored character hanging in the air once its revive immunity is over, and shells of the
// authored kinds beside it.
class Shells : public test::PlayerScene {
protected:
    // Gravity and velocity are zeroed last, as the character can still move during the frames
    // before. From then on it hangs still, so a shell three units away stays out of reach.
    Shells() {
        world.Run(1);
        PassReviveImmunity();
        player->PlayerRb().SetGravityScale(0);
        player->PlayerRb().SetVelocity({0, 0});
    }
    // A shell of `asset` three units beside the character, out of its reach until `Touch`.
    nf::Ref<ShellsSkinsScript> PlaceShell(const char* asset) {
        auto object = world->CreateObject(std::string("Shell ") + asset);
        const nf::Vec3 at = character->GetTransform().Position();
        object->GetTransform().SetPosition({at.x + 3, at.y, at.z});
        object->AddComponent<nf::SpriteRenderer>();
        object->AddComponent<nf::CircleCollider>()->SetTrigger(true);
        auto shell = object->AddComponent<ShellsSkinsScript>();
        shell->itemType = ItemType::Shell;
        shell->spawnAccordingToChance = false;
        shell->skinsShellsData = world->GetAssets().Load<SkinsSO>(asset);
        return shell;
    }
    // Moves the shell onto the character, whose next physics step touches it.
    void Touch(const nf::Ref<ShellsSkinsScript>& shell) {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(shell);
        shell->Owner().GetTransform().SetPosition(character->GetTransform().Position());
        world.Run(1);
    }
    nf::Ref<nf::Sprite> Worn() { return player->Spriterenderer().GetSprite(); }
    const nf::Ref<nf::AudioClip>& Loop() { return SoundManager::Instance().sfxSource->Clip(); }
};

TEST_F(Shells, AKamikazeShellFliesTheCharacterInItsPictureAndIsGone) {
    auto shell = PlaceShell("ShellKamikaze");
    // This handle turns false once the object is destroyed. The picture is copied out too, because
    // the shell can't be asked for it after the pickup.
    nf::Ref<nf::SceneObject> object(shell->Owner());
    const auto picture = shell->skinsShellsData->Mainspraite();
    world.Run(1);
    ASSERT_TRUE(object) << "out of reach, nothing picks it up";
    EXPECT_EQ(object->GetComponent<nf::SpriteRenderer>()->GetSprite(), picture);
    EXPECT_EQ(shell->curentSprite, picture);
    Touch(shell);
    EXPECT_FALSE(object) << "picked up and destroyed at once";
    EXPECT_TRUE(player->IsFlying());
    EXPECT_TRUE(player->IsImmortal());
    EXPECT_EQ(Worn(), picture);
    EXPECT_EQ(Loop(), SoundManager::Instance().redDemonFlyLoop);
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "Try change sprite to shells/kamikaze"));
    RunSeconds(5.2);
    EXPECT_FALSE(player->IsFlying()) << "the form lasts the shell's skill time";
    EXPECT_NE(Worn(), picture) << "and the chosen skin comes back with the normal form";
}

TEST_F(Shells, AMagnetShellPlaysTheBlueLoop) {
    Touch(PlaceShell("ShellMagnet"));
    EXPECT_TRUE(player->IsFlying());
    EXPECT_EQ(Loop(), SoundManager::Instance().blueDemonFlyLoop);
}

TEST_F(Shells, AKamikazeShellDuringAMagnetFormEndsTheMagnetFirst) {
    auto magnet = PlaceShell("ShellMagnet");
    // One second puts the magnet's own end inside the two seconds run below. If its routine
    // outlived the switch, it would end the kamikaze form there and the last check would fail.
    magnet->skinsShellsData->SkillTime(1);
    Touch(magnet);
    ASSERT_TRUE(player->m_Magnet->ActiveSelf());
    auto kamikaze = PlaceShell("ShellKamikaze");
    world.Run(1);
    Touch(kamikaze);
    EXPECT_FALSE(kamikaze) << "a flying character still picks shells up";
    EXPECT_FALSE(player->m_Magnet->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_EQ(Loop(), SoundManager::Instance().redDemonFlyLoop);
    RunSeconds(2);
    EXPECT_TRUE(player->IsFlying()) << "the stopped magnet routine does not end the new form";
}

TEST_F(Shells, ASturdyBoyGetsTheBonusTwiceOverTheDefaultHp) {
    auto shell = PlaceShell("ShellSturdyBoy");
    shell->skinsShellsData->HpBonus(2);
    Data().defaultHP = 1;
    Data().m_Hp = 1;
    Touch(shell);
    // The default of 1 plus twice the bonus of 2 gives 1 + 2 * 2 = 5; a single bonus would give 3.
    EXPECT_EQ(Data().GetPlayerHp(), 5);
    EXPECT_TRUE(player->IsSturdyBoy());
}

TEST_F(Shells, APlayerShellOnlyChangesTheLookUntilTheNormalFormReturns) {
    auto data = std::make_unique<SkinsSO>();
    data->skinType = SkinType::player;
    data->m_Spraite = world->GetAssets().Load<SkinsSO>("ShellSturdyBoy")->Mainspraite();
    auto lookOnly = world->GetAssets().Add("LookOnly", std::move(data));
    auto shell = PlaceShell("ShellMagnet");
    // Swapped before the first frame, so the pickup acts on the look-only data. With the magnet
    // data the character would fly.
    shell->skinsShellsData = lookOnly;
    const auto before = Worn();
    world.Run(1);
    Touch(shell);
    EXPECT_FALSE(shell);
    EXPECT_FALSE(player->IsFlying());
    EXPECT_EQ(Worn(), lookOnly->Mainspraite());
    player->ReternPlayerAfterPowerUps();
    EXPECT_EQ(Worn(), before);
}

TEST_F(Shells, OnlyThePlayerPicksAShellUp) {
    auto shell = PlaceShell("ShellKamikaze");
    // The collider and the position stay as they were, so the tag alone decides. Two more frames
    // give a late pickup time to show.
    character->SetTag("Untagged");
    Touch(shell);
    world.Run(2);
    EXPECT_TRUE(shell);
    EXPECT_FALSE(player->IsFlying());
}

TEST_F(Shells, ATapWritesTheShellsNumbersToTheLog) {
    auto shell = PlaceShell("ShellSturdyBoy");
    world.log->lines.clear();
    nf::HookAccess::Tap(*shell);
    // The whole list is compared in order, so an extra Info line fails as well; hence the log is
    // cleared just before the tap.
    const std::vector<std::string> expected = {
        "Item Info",     "Name :ShellSturdyBoy",    "Id :1", "Speed: 8",
        "Skill time: 3", "Sprite shells/sturdyBoy", "Hp: 1"};
    EXPECT_EQ(world.log->Texts(LogLevel::Info), expected);
}

class Checker : public test::PlayerScene {
protected:
    // The checker looks for its player when it is enabled, which happens during this call. Whether
    // the character is active at that moment therefore matters.
    nf::Ref<PlayerChecker> PlaceChecker(float y) {
        auto object = world->CreateObject("Checker");
        object->GetTransform().SetPosition({0, y, 0});
        return object->AddComponent<PlayerChecker>();
    }
};

TEST_F(Checker, ItEndsTheFormOnceAtEqualHeightAndNeverAgain) {
    world.Run(1);
    const float y = character->GetTransform().Position().y;
    auto checker = PlaceChecker(y);
    player->KamikazeCollect(30, 0);
    ASSERT_TRUE(player->IsFlying());
    // Put back at y so that the checker meets equal heights, the edge of its comparison.
    character->GetTransform().SetPosition({0, y, 0});
    world.Run(1);
    EXPECT_TRUE(checker->oneTime);
    EXPECT_FALSE(player->IsFlying()) << "the form ended at exactly the checker's height";
    player->KamikazeCollect(30, 0);
    world.Run(3);
    EXPECT_TRUE(player->IsFlying()) << "a checker fires once in its life";
}

TEST_F(Checker, ItWaitsBelowAndHoldsNoPlayerWhenEnabledWithoutOne) {
    world.Run(1);
    const float y = character->GetTransform().Position().y;
    auto checker = PlaceChecker(y + 5);
    player->KamikazeCollect(30, 0);
    world.Run(1);
    EXPECT_FALSE(checker->oneTime);
    EXPECT_TRUE(player->IsFlying());

    character->SetActive(false);
    // At -100 the character is far above the checker, so a missing player is the one thing that
    // can keep it from firing. The character must be inactive before this call and active again
    // after it.
    auto orphan = PlaceChecker(-100);
    character->SetActive(true);
    world.Run(2);
    EXPECT_FALSE(orphan->player);
    EXPECT_FALSE(orphan->oneTime) << "no player at enable: nothing until enabled again";
}

}  // namespace
}  // namespace ninefold
