/*
 * Checks the character's timed forms: what each one changes, how it gives way to another form or
 * to death, and what is left when it ends. The fixture waits out the revive immunity, after which
 * each test starts a form by a direct call and runs time up to and past its end. A form is
 * compared as one set of flags, body type, scale and magnet state, so a leftover from an earlier
 * form shows. Flying forms make the body static and move the character by hand, so the tests
 * measure its position, not its velocity. The rest covers the magnet's pull and its pulse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/level/BaseLevelItem.h"
#include "game/player/InvincibleAnimation.h"
#include "tests/game/player/PlayerScene.h"

namespace ninefold {
namespace {

// A level item of any kind, for the magnet to pull or to leave alone.
class PulledItem final : public BaseLevelItem {
    NF_OBJECT(PulledItem, BaseLevelItem)

public:
    void ApplyCircleStyle() override {}
};

using nf::BodyType;
using nf::LogLevel;

class PlayerSkillsTest : public test::PlayerScene {
protected:
    // The base constructor has already placed the character, so time can run here. Without the
    // wait, the immortal flag would be set in every form and hits would be ignored.
    PlayerSkillsTest() { PassReviveImmunity(); }

    struct Form {
        bool immortal;
        bool mpEndless;
        bool flying;
        bool sturdyBoy;
        BodyType body;
        float scale;
        bool magnet;
    };
    // Forms share these values, so all of them are checked together: a form that sets its own
    // flags but keeps another's scale or magnet fails here.
    void ExpectForm(const Form& form) {
        EXPECT_EQ(player->IsImmortal(), form.immortal);
        EXPECT_EQ(player->IsMpEndless(), form.mpEndless);
        EXPECT_EQ(player->IsFlying(), form.flying);
        EXPECT_EQ(player->IsSturdyBoy(), form.sturdyBoy);
        EXPECT_EQ(Body(), form.body);
        EXPECT_FLOAT_EQ(Scale(), form.scale);
        EXPECT_EQ(player->m_Magnet->ActiveSelf(), form.magnet);
    }
    void ExpectNormalForm() {
        ExpectForm({false, false, false, false, BodyType::Dynamic, 0.5f, false});
        EXPECT_FLOAT_EQ(player->flyingSpeed, 0);
        EXPECT_FLOAT_EQ(player->Mpreduce(), 1);
        // The health belongs to the normal form too, because the armour's bonus has to go when the
        // form ends.
        EXPECT_EQ(Data().m_Hp, Data().defaultHP);
    }
};

TEST_F(PlayerSkillsTest, EachFormSetsItsFlagsBodyAndScaleForItsTimeThenEnds) {
    struct Case {
        const char* name;
        std::function<void(PlayerController&)> start;
        Form form;
        float speed;
        double seconds;
    };
    // Magnet and kamikaze take their time first and their speed second. Elevate is given only a
    // time and flies at 5.
    const Case cases[] = {
        {"magnet",
         [](PlayerController& p) { p.MagnetCollect(5, 5); },
         {false, true, true, false, BodyType::Static, 0.5f, true},
         5,
         5},
        {"kamikaze",
         [](PlayerController& p) { p.KamikazeCollect(6.5f, 10); },
         {true, true, true, false, BodyType::Static, 1.2f, false},
         10,
         6.5},
        {"elevate",
         [](PlayerController& p) { p.ElevateDuringTime(5); },
         {true, true, true, false, BodyType::Static, 0.5f, false},
         5,
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->ResetPlayerController();
        c.start(*player);
        ExpectForm(c.form);
        EXPECT_FLOAT_EQ(player->flyingSpeed, c.speed);
        const int mp = Data().m_Mp;
        const float y = character->GetTransform().Position().y;
        // The form is checked 0.1 s before its end and again 0.1 s after it, which pins its
        // length. The height may be off by 0.05 s of travel: kamikaze covers 10 * 6.4 = 64 units,
        // give or take 0.5.
        RunSeconds(c.seconds - 0.1);
        ExpectForm(c.form);
        EXPECT_EQ(Data().m_Mp, mp) << "no drain during a form";
        EXPECT_NEAR(character->GetTransform().Position().y - y, c.speed * (c.seconds - 0.1),
                    c.speed * 0.05)
            << "carried upward by hand";
        RunSeconds(0.2);
        ExpectNormalForm();
    }
}

TEST_F(PlayerSkillsTest, AShellPickedDuringAnotherFormEndsThatFormFirst) {
    player->MagnetCollect(5, 5);
    RunSeconds(2);
    // Counted from the magnet's start, that form would end at 5 s, while the kamikaze begins at 2
    // s and ends at 7 s. The checks at 5.5 s and 7.1 s lie on either side of the true end.
    player->KamikazeCollect(5, 10);
    ExpectForm({true, true, true, false, BodyType::Static, 1.2f, false});
    EXPECT_FLOAT_EQ(player->flyingSpeed, 10);
    RunSeconds(3.5);
    // Past the magnet's own end: its stopped routine must not cut the kamikaze short.
    ExpectForm({true, true, true, false, BodyType::Static, 1.2f, false});
    RunSeconds(1.6);
    ExpectNormalForm();

    // The first argument is the speed of a later escape and the second is the health bonus, so a
    // default of 1 becomes 3.
    player->SturdyBoyCollect(8, 2);
    EXPECT_EQ(Data().m_Hp, 3);
    player->MagnetCollect(5, 5);
    EXPECT_EQ(Data().m_Hp, Data().defaultHP) << "the armour's bonus goes with the armour";
    ExpectForm({false, true, true, false, BodyType::Static, 0.5f, true});
}

TEST_F(PlayerSkillsTest, AFlyingCharacterIsSteeredByHandAtTheSameSideSpeed) {
    player->MagnetCollect(5, 0);
    const nf::Vec3 start = character->GetTransform().Position();
    Steer(1);
    RunSeconds(0.5);
    const nf::Vec3 now = character->GetTransform().Position();
    EXPECT_NEAR(now.x - start.x, 4 * 0.5f, 0.1f) << "4 units a second at a full axis";
    EXPECT_FLOAT_EQ(now.y, start.y) << "a flying speed of 0 hovers";
    Steer(0);
    RunSeconds(0.5);
    // The tolerance leaves room for one late step after the release: 4 units per second for 0.02 s
    // is 0.08.
    EXPECT_NEAR(character->GetTransform().Position().x, now.x, 0.1f) << "released: it stops";
}

TEST_F(PlayerSkillsTest, TheMagnetFormDoesNotProtect) {
    player->MagnetCollect(5, 5);
    Data().m_Hp = 1;
    player->TakeDamage(1);
    EXPECT_EQ(Data().m_Hp, 0);
    EXPECT_TRUE(player->deathParticle->ActiveSelf());
    EXPECT_FALSE(player->m_Magnet->ActiveSelf());
    EXPECT_FALSE(player->IsFlying());
    // The body was static during the flight as well, so it is the particle and the cleared flying
    // flag that tell the two states apart.
    EXPECT_EQ(Body(), BodyType::Static) << "dying";
}

TEST_F(PlayerSkillsTest, TheSturdyBoyOfTheWorkedExampleEscapesOnlyWhenTheArmourWouldBreak) {
    // A level-one shell: the pick-up gives the bonus, and the shell adds it once more.
    player->SturdyBoyCollect(8, 1);
    // The health is now 1 by default, plus 1 from the form and 1 from this call.
    Data().AddHp(1);
    EXPECT_EQ(Data().m_Hp, 3);
    ExpectForm({false, true, false, true, BodyType::Dynamic, 0.5f, false});
    const int mp = Data().m_Mp;
    RunSeconds(2);
    EXPECT_EQ(Data().m_Mp, mp) << "the armour keeps the mana";

    player->TakeDamage(1);
    EXPECT_EQ(Data().m_Hp, 2);
    ExpectForm({false, true, false, true, BodyType::Dynamic, 0.5f, false});

    // The first hit, from 3 to 2, left part of the bonus and changed no flag. This one brings the
    // health to the default of 1, which starts the escape: three seconds of immortal flight with
    // the sturdy flag still set.
    player->TakeDamage(1);
    EXPECT_EQ(Data().m_Hp, 1);
    ExpectForm({true, true, true, true, BodyType::Static, 0.5f, false});
    EXPECT_FLOAT_EQ(player->flyingSpeed, 8);
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "SturdyBoy skill 3"));
    RunSeconds(2.9);
    EXPECT_TRUE(player->IsFlying());
    RunSeconds(0.2);
    ExpectNormalForm();
    EXPECT_EQ(Data().m_Hp, 1);
}

TEST_F(PlayerSkillsTest, ASturdyBoyHitForHisLastPointDiesAnyway) {
    player->SturdyBoyCollect(8, 1);
    Data().m_Hp = 1;
    player->TakeDamage(1);
    EXPECT_EQ(Data().m_Hp, 0);
    EXPECT_TRUE(player->deathParticle->ActiveSelf());
    EXPECT_FALSE(player->IsFlying()) << "the escape was stopped by the death";
    // An escape would have ended after three seconds and made the body dynamic again. Waiting 3.5
    // s shows that none is still running.
    RunSeconds(3.5);
    EXPECT_EQ(Body(), BodyType::Static) << "no escape ends the death";
}

TEST_F(PlayerSkillsTest, TheLiftStoppedOnArrivalNeverResetsTheCharacterAgain) {
    player->ElevateDuringTime(5);
    RunSeconds(2);
    player->StopElevate();
    player->ResetPlayerController();
    player->Mpreduce(player->Mpreduce() * -3);
    // The lift was started for 5 s and stopped at 2 s, so this wait runs to 6 s, past its planned
    // end. A routine still alive would reset the character there and put the factor back to 1.
    RunSeconds(4);
    EXPECT_FLOAT_EQ(player->Mpreduce(), -3) << "the safe area keeps refilling";
}

TEST_F(PlayerSkillsTest, TheMagnetPullsOnlySoulsWithinItsReach) {
    // The items wait under a switched-off parent, so they are placed before they decide.
    auto layer = world->CreateObject("Layer");
    layer->SetActive(false);
    const nf::Vec3 at = character->GetTransform().Position();
    struct Case {
        const char* name;
        ItemType type;
        float dx;
        bool pulled;
    };
    const Case cases[] = {
        {"a soul in reach", ItemType::EchoOfSoul, 2.0f, true},
        {"a soul out of reach", ItemType::EchoOfSoul, 4.0f, false},
        {"a platform in reach", ItemType::Platform, -2.0f, false},
    };
    std::vector<nf::Ref<nf::SceneObject>> items;
    for (const auto& c : cases) {
        auto item = world->CreateObject(c.name, layer);
        auto behaviour = item->AddComponent<PulledItem>();
        behaviour->itemType = c.type;
        // The spawn chance is switched off so that every item is sure to be there for the pull.
        behaviour->spawnAccordingToChance = false;
        item->GetTransform().SetPosition({at.x + c.dx, at.y, 0});
        items.push_back(item);
    }
    layer->SetActive(true);
    // A speed of 0 keeps the character in place, so any change in distance comes from the item.
    player->MagnetCollect(5, 0);
    const float start = character->GetTransform().Position().x;
    RunSeconds(0.2);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const float distance = std::abs(items[i]->GetTransform().Position().x - start);
        if (cases[i].pulled) {
            // The soul starts 2 units away and must come closer than 1.5 within 0.2 s. The other
            // two must not move at all.
            EXPECT_LT(distance, std::abs(cases[i].dx) - 0.5f);
        } else {
            EXPECT_FLOAT_EQ(distance, std::abs(cases[i].dx));
        }
    }
    player->ResetPlayerController();
    const float left = items[0]->GetTransform().Position().x;
    RunSeconds(0.2);
    // The soul is now nearer than when it was first pulled, so only the end of the form can
    // explain that it stays put.
    EXPECT_FLOAT_EQ(items[0]->GetTransform().Position().x, left) << "no pull after the form";
}

// A form's body is static; the items it flies past still meet it.
TEST_F(PlayerSkillsTest, InTheMagnetFormSoulsAreCollectedAndSpikesStillHurt) {
    player->MagnetCollect(5, 0);
    // The form stops the mana drain, so the rise from 40 to 43 over two seconds comes from the
    // soul alone.
    Data().m_Mp = 40;
    // With 3 points the spikes' hit is survived, which lets the test see that the form goes on.
    Data().m_Hp = 3;
    const nf::Vec3 at = character->GetTransform().Position();
    const auto soul = test::Place(*world, "EchoOfTheSoul");
    ASSERT_TRUE(soul);
    soul->GetTransform().SetPosition({at.x + 2, at.y, 0});
    RunSeconds(2);
    EXPECT_EQ(Data().m_Mp, 43) << "pulled in and picked up in flight";

    const auto spikes = test::Place(*world, "StaticObstacle");
    ASSERT_TRUE(spikes);
    spikes->GetTransform().SetPosition(character->GetTransform().Position());
    world.Run(2);
    EXPECT_EQ(Data().m_Hp, 2);
    EXPECT_TRUE(player->IsFlying()) << "a hit it survives leaves the form on";
}

TEST(InvincibleAnimationTest, PingPongRisesAndFallsOverTheLength) {
    struct Case {
        double t;
        float expected;
    };
    // With a length of 0.5 the value rises to 0.5 and is back at 0 at t = 1. At 0.75 it is 1.0 -
    // 0.75 = 0.25 on the way down, and 1.2 is 0.2 into the next rise.
    const Case cases[] = {{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.25}, {1.0, 0}, {1.2, 0.2}};
    for (const auto& c : cases)
        EXPECT_NEAR(InvincibleAnimation::PingPong(c.t, 0.5f), c.expected, 1e-5) << c.t;
    // A length of 0 has no period to divide by, so the result is fixed at 0.
    EXPECT_EQ(InvincibleAnimation::PingPong(3, 0), 0);
}

TEST_F(PlayerSkillsTest, TheMagnetObjectGrowsInThenPulsesBetweenItsBounds) {
    player->MagnetCollect(5, 5);
    auto glow = player->m_Magnet;
    EXPECT_FLOAT_EQ(glow->GetTransform().LocalScale().x, 0) << "grows in from nothing";
    RunSeconds(0.3);
    const float growing = glow->GetTransform().LocalScale().x;
    EXPECT_GT(growing, 0);
    EXPECT_LT(growing, 1.3f);
    // By 0.8 s the growth is over and the pulse has taken over the scale. The samples below span
    // about a second, well inside the form's five, and must stay between 0.9 and 1.4 with a small
    // margin for rounding.
    RunSeconds(0.5);
    auto* pulse = glow->GetComponent<InvincibleAnimation>().Get();
    ASSERT_TRUE(pulse);
    EXPECT_TRUE(pulse->startAnimation);
    for (int i = 0; i < 20; ++i) {
        RunSeconds(0.05);
        const float s = glow->GetTransform().LocalScale().x;
        EXPECT_GE(s, 0.9f - 1e-4f);
        EXPECT_LE(s, 1.4f + 1e-4f);
    }
}

}  // namespace
}  // namespace ninefold
