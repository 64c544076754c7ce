/*
 * Steps one character through a headless world and checks how steering, mana, damage, skins and
 * contact show up in its body, renderer, data and log. Input goes in through the axis override or
 * direct calls, and time passes through world.Run and RunSeconds, at one physics step of 0.02 s
 * per frame. A new character is immortal for about three seconds, so a test that expects drain or
 * damage has to let that time run out first. Tests that loop over cases keep the same character,
 * which means each pass must undo what the last one left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "tests/game/player/PlayerScene.h"

namespace ninefold {
namespace {

using nf::BodyType;
using nf::LogLevel;
using test::PlayerScene;

using PlayerControllerTest = PlayerScene;

TEST_F(PlayerControllerTest, TheTemplateMakesATaggedCharacterOnLayerNineWithEveryPart) {
    ASSERT_TRUE(player);
    EXPECT_EQ(character->Tag(), "Player");
    EXPECT_EQ(character->Layer(), PlayerController::kPlayerLayer);
    EXPECT_TRUE(character->GetComponent<nf::CapsuleCollider>());
    EXPECT_TRUE(character->GetComponent<nf::SpriteRenderer>()->GetSprite());
    // The array holds the addresses of the references, so *part is the reference itself. The
    // assertion stops the test before an empty one is dereferenced to read its state and name.
    for (const auto* part : {&player->m_Magnet, &player->invincibleGlow, &player->deathParticle,
                             &player->lostMpParticle}) {
        ASSERT_TRUE(*part);
        EXPECT_FALSE((*part)->ActiveSelf()) << (*part)->Name();
    }
    EXPECT_TRUE(character->FindChild("SpeechBubbleAnchor"));
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

TEST_F(PlayerControllerTest, TheBodyFollowsTheAxisOnePhysicsStepLate) {
    Steer(1);
    // The frames are run one at a time because a single run of two would hide the step in which
    // the axis is already set but the velocity is still 0.
    world.Run(1);
    EXPECT_FLOAT_EQ(player->PlayerRb().Velocity().x, 0) << "the first step uses the old value";
    world.Run(1);
    EXPECT_FLOAT_EQ(player->PlayerRb().Velocity().x, 4) << "speed factor 2 at a 0.02 s step";
    Steer(0);
    world.Run(1);
    EXPECT_FLOAT_EQ(player->PlayerRb().Velocity().x, 4) << "released: one more step at speed";
    world.Run(1);
    EXPECT_FLOAT_EQ(player->PlayerRb().Velocity().x, 0);
}

TEST_F(PlayerControllerTest, ABounceCarriesTheCharacterALittleMoreThanOneLayer) {
    PassReviveImmunity();
    // A platform throws the character up at its jump force of 10 units per second.
    player->PlayerRb().SetVelocity({0, 10});
    const float start = character->GetTransform().Position().y;
    float peak = start;
    // 200 frames are 4 seconds, well past the top of the jump, and the running maximum keeps the
    // peak after the fall begins. From h = v² / 2g, a throw at 10 units per second that peaks
    // between 5 and 6.5 units needs a gravity of roughly 7.7 to 10, so a change to either value
    // can break this.
    for (int i = 0; i < 200; ++i) {
        world.Run(1);
        peak = std::max(peak, character->GetTransform().Position().y);
    }
    EXPECT_GT(peak - start, 5.0f) << "a layer is five units high";
    EXPECT_LT(peak - start, 6.5f) << "but not two";
}

TEST_F(PlayerControllerTest, TheCharacterFacesWhereItMovesAndKeepsFacingWhenItStops) {
    world.Run(1);
    EXPECT_FALSE(player->Spriterenderer().FlipX());
    Steer(-1);
    // Two frames are needed because the axis reaches the body one step late.
    world.Run(2);
    EXPECT_TRUE(player->Spriterenderer().FlipX());
    Steer(0);
    world.Run(3);
    EXPECT_TRUE(player->Spriterenderer().FlipX()) << "standing still changes nothing";
    Steer(0.5f);
    world.Run(2);
    EXPECT_FALSE(player->Spriterenderer().FlipX());
}

TEST_F(PlayerControllerTest, ManaHoldsThroughTheReviveImmunityThenDrainsOnePerSecond) {
    world.Run(1);
    EXPECT_EQ(Data().m_Mp, 55) << "a new game starts with full mana";
    EXPECT_TRUE(player->IsImmortal());
    EXPECT_TRUE(player->invincibleGlow->ActiveSelf());
    // The first frame plus 2.9 s ends near 2.92 s, just inside the immunity. The next 0.2 s
    // reaches 3.12 s, after the first tick. Later ticks fall about one second apart, so 4.12 s
    // reads 53 and 6.12 s reads 51.
    RunSeconds(2.9);
    EXPECT_EQ(Data().m_Mp, 55);
    RunSeconds(0.2);
    EXPECT_EQ(Data().m_Mp, 54) << "the first tick comes as soon as the drain resumes";
    EXPECT_FALSE(player->IsImmortal());
    EXPECT_FALSE(player->invincibleGlow->ActiveSelf());
    RunSeconds(1);
    EXPECT_EQ(Data().m_Mp, 53);
    RunSeconds(2);
    EXPECT_EQ(Data().m_Mp, 51);
}

TEST_F(PlayerControllerTest, EmptyManaKillsVisiblyAndLeavesHealthAtItsDefault) {
    PassReviveImmunity();
    // The first tick was taken near 3.0 s, so the next one, near 4.0 s, takes this last point.
    // After 1.1 s the clock is at about 4.2 s, too early for the panel, and one more second takes
    // it past the 5.0 s at which the panel is due.
    Data().m_Mp = 1;
    RunSeconds(1.1);
    EXPECT_EQ(Data().m_Mp, 0);
    EXPECT_TRUE(player->lostMpParticle->ActiveSelf());
    EXPECT_FALSE(player->deathParticle->ActiveSelf());
    EXPECT_EQ(Body(), BodyType::Static);
    EXPECT_FALSE(EnemiesCollide());
    EXPECT_TRUE(player->IsImmortal());
    EXPECT_TRUE(player->IsMpEndless());
    // A mana death goes its own way: it shows the other particle, leaves the sprite opaque and
    // does not touch the health.
    EXPECT_EQ(Data().m_Hp, Data().defaultHP);
    EXPECT_FLOAT_EQ(player->Spriterenderer().GetColor().a, 255) << "the character stays visible";
    EXPECT_FALSE(LosePanelAsked());
    RunSeconds(1);
    EXPECT_TRUE(LosePanelAsked()) << "a second after the death";
}

TEST_F(PlayerControllerTest, TheSafeAreaRefillRisesThreePerSecondToTheMaximumAndNeverKills) {
    struct Case {
        const char* name;
        int max;
        int start;
        int afterOneTick;
        int afterFiveTicks;
    };
    const Case cases[] = {
        {"refills by three", 55, 40, 43, 55},
        {"stops at the maximum", 55, 54, 55, 55},
        {"no maximum stored yet", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->GetPrefs().SetInt("playerMPMaxkey", c.max);
        PassReviveImmunity();
        // The reset has to bring the factor back to 1 before it is multiplied. With the -3 of the
        // case before still in place, the product would be 9 and the refill would turn into a
        // drain.
        player->ResetPlayerController();
        player->Mpreduce(player->Mpreduce() * -3);
        player->m_IsMpEndless = false;
        Data().m_Mp = c.start;
        // A next tick time of 0 is already past, so the very next frame takes a tick. The 4.1 s
        // after it hold four more: 40 becomes 43 at once and 40 + 5 * 3 = 55 at the end.
        player->nextMpred = 0;
        world.Run(1);
        EXPECT_EQ(Data().m_Mp, c.afterOneTick);
        RunSeconds(4.1);
        EXPECT_EQ(Data().m_Mp, c.afterFiveTicks);
        EXPECT_FALSE(player->lostMpParticle->ActiveSelf()) << "a refill is no mana death";
        EXPECT_EQ(Body(), BodyType::Dynamic);
    }
}

TEST_F(PlayerControllerTest, DamageIsTruncatedBeforeItIsTakenAndZeroHealthKills) {
    struct Case {
        const char* name;
        int hp;
        float dmg;
        int hpAfter;
        bool dies;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fraction is dropped before the subtraction: 2.7 counts as 2 and takes 4 down to 2, while
    // 0.9 counts as 0. The last two rows matter because converting 1e30 or NaN straight to int is
    // undefined in C++, so the result must be settled before any conversion.
    const Case cases[] = {
        {"a whole point kills at one", 1, 1.0f, 0, true},
        {"below one removes nothing", 1, 0.9f, 1, false},
        {"a fraction is cut off", 4, 2.7f, 2, false},
        {"overkill stops at zero", 2, 7.5f, 0, true},
        {"a huge hit saturates", 3, 1e30f, 0, true},
        {"not a number removes nothing", 1, nan, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three of the cases end in death, so every pass first brings the character back. The
        // health is set only after the revival and the wait, so that neither can overwrite the
        // value of the case.
        player->ContinueGame(true);
        PassReviveImmunity();
        Data().m_Hp = c.hp;
        player->TakeDamage(c.dmg);
        EXPECT_EQ(Data().m_Hp, c.hpAfter);
        EXPECT_EQ(player->deathParticle->ActiveSelf(), c.dies);
        EXPECT_EQ(Body(), c.dies ? BodyType::Static : BodyType::Dynamic);
        EXPECT_EQ(EnemiesCollide(), !c.dies);
        if (c.dies) {
            // Unlike a mana death, a death by damage turns the sprite fully transparent.
            EXPECT_FLOAT_EQ(player->Spriterenderer().GetColor().a, 0) << "gone from sight";
            EXPECT_TRUE(player->IsImmortal());
        }
    }
}

TEST_F(PlayerControllerTest, ADyingCharacterIgnoresFurtherHitsAndAContinueBringsItBack) {
    PassReviveImmunity();
    player->TakeDamage(1);
    ASSERT_TRUE(player->deathParticle->ActiveSelf());
    auto animation = player->deathParticle->GetComponent<nf::Animator>();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->CurrentClip(), "death");
    EXPECT_FLOAT_EQ(animation->CurrentClipLength(), 1) << "the effect lasts until the panel";
    RunSeconds(0.9);
    EXPECT_FALSE(LosePanelAsked());
    RunSeconds(0.2);
    EXPECT_TRUE(LosePanelAsked()) << "a second after the death";
    // Emptying the log here makes the count below cover the second hit alone. One Info line means
    // that the hit was refused and that nothing else was reported.
    world.log->lines.clear();
    player->TakeDamage(5);
    EXPECT_EQ(Data().m_Hp, 0);
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "Immortal,no dmg"));
    EXPECT_EQ(world.log->Count(LogLevel::Info), 1) << "no second death";

    player->ContinueGame(false);
    // Half is taken in whole numbers: 55 / 2 gives 27.
    EXPECT_EQ(Data().m_Mp, 27) << "a continue starts at half of the maximum";
    EXPECT_EQ(Data().m_Hp, Data().defaultHP);
    EXPECT_EQ(Body(), BodyType::Dynamic);
    EXPECT_TRUE(EnemiesCollide());
    EXPECT_FALSE(player->deathParticle->ActiveSelf());
    EXPECT_FALSE(player->lostMpParticle->ActiveSelf());
    EXPECT_FLOAT_EQ(player->Spriterenderer().GetColor().a, 255);
}

TEST_F(PlayerControllerTest, HitsDuringTheReviveImmunityAreLoggedAndChangeNothing) {
    // The scene is handed over before its first frame, so one is run before the health is set and
    // the hit is made.
    world.Run(1);
    Data().m_Hp = 1;
    player->TakeDamage(3);
    EXPECT_EQ(Data().m_Hp, 1);
    EXPECT_FALSE(player->deathParticle->ActiveSelf());
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "Immortal,no dmg"));
    PassReviveImmunity();
    player->TakeDamage(1);
    EXPECT_EQ(Data().m_Hp, 0) << "the immunity lasts three seconds";
}

TEST_F(PlayerControllerTest, TheChosenSkinIsWornAndAnIndexOutsideTheListFallsBackToSkinZero) {
    ListOfSkinsSO* skins = player->ListOfSkinsSo();
    ASSERT_TRUE(skins);
    ASSERT_GT(skins->Count(), 3);
    struct Case {
        const char* name;
        std::optional<int> stored;
        int worn;
        bool damaged;
    };
    const Case cases[] = {
        {"nothing chosen yet", std::nullopt, 0, false},
        {"a listed skin", 3, 3, false},
        {"past the end of the list", 999, 0, true},
        {"a negative index", -1, 0, true},
    };
    auto& prefs = world->GetPrefs();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is removed first so that an empty optional really means a missing key, whatever
        // the earlier cases stored.
        prefs.DeleteKey(PlayerController::characterSkinPPKey);
        if (c.stored) prefs.SetInt(PlayerController::characterSkinPPKey, *c.stored);
        world.log->lines.clear();
        player->UpdateSkin();
        const auto& sprite = skins->Skins()[static_cast<std::size_t>(c.worn)].skinSprite;
        EXPECT_EQ(player->Spriterenderer().GetSprite(), sprite);
        EXPECT_EQ(Data().m_PlayerSprite, sprite);
        EXPECT_EQ(world.log->Count(LogLevel::Error), c.damaged ? 1 : 0);
        if (c.damaged) {
            // The default of -7 tells a stored 0 from a missing key: the fallback must be written
            // back to the preferences, not just worn.
            EXPECT_EQ(prefs.GetInt(PlayerController::characterSkinPPKey, -7), 0);
        }
    }

    // A shell dresses the character in its own picture until the form ends.
    prefs.SetInt(PlayerController::characterSkinPPKey, 2);
    // The renderer now shows skin 5 while the preference still says 2, so the reset passes only if
    // it reads the stored index again.
    player->Spriterenderer().SetSprite(skins->Skins()[5].skinSprite);
    player->ResetPlayerController();
    EXPECT_EQ(player->Spriterenderer().GetSprite(), skins->Skins()[2].skinSprite);
}

TEST_F(PlayerControllerTest, TouchingAnEnemyCostsExactlyOnePoint) {
    PassReviveImmunity();
    // Starting at 3 keeps the character alive and leaves room to see a second loss. From 1, a
    // double hit would stop at 0 and look like a single one.
    Data().m_Hp = 3;
    auto enemy = world->CreateObject("Imp");
    enemy->SetTag("Enemy");
    enemy->SetLayer(PlayerController::kEnemyLayer);
    enemy->AddComponent<nf::BoxCollider>()->SetSize({4, 0.5f});
    const nf::Vec3 at = character->GetTransform().Position();
    enemy->GetTransform().SetPosition({at.x, at.y - 0.6f, 0});
    // These 25 steps give a lasting or repeated touch time to cost more than the one point
    // allowed.
    RunSeconds(0.5);
    EXPECT_EQ(Data().m_Hp, 2);
}

}  // namespace
}  // namespace ninefold
