/*
 * Checks the character's numbers on the loaded asset, with no character in the world. Health, mana
 * and speed are fields of the asset, while the maximum mana and the active quest count sit in the
 * preferences under two keys, so a value stored by a test takes effect at the next call. Tests
 * write fields directly to set up a state and then call the methods whose clamps they check.
 * Several compare the whole list of Info lines in order, which also pins down the calls that log
 * nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "game/core/RegisterGameTypes.h"
#include "game/player/PlayerDataSO.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

class PlayerDataSOTest : public ::testing::Test {
protected:
    PlayerDataSOTest() {
        // The game's types are registered before the load, so that the asset's type is known when
        // it is read.
        RegisterGameTypes(world->Types());
        player = world->GetAssets().Load<PlayerDataSO>("PlayerDataSO");
    }
    // An empty optional leaves the store as it is, so a case that means "nothing stored" has to
    // clear the preferences first.
    void StoreMax(std::optional<int> max) {
        if (max) world->GetPrefs().SetInt("playerMPMaxkey", *max);
    }
    std::vector<std::string> InfoLines() const { return world.log->Texts(LogLevel::Info); }

    // The world is declared before the reference, so it is built first and destroyed last, and the
    // reference never outlives it.
    TestWorld world;
    nf::Ref<PlayerDataSO> player;
};

TEST_F(PlayerDataSOTest, TheAuthoredAssetNamesBothStoreKeysAndStartsOneHpStrong) {
    ASSERT_TRUE(player);
    // The tests write to this key by its literal text, so a renamed key would leave them, and any
    // maximum already stored, unread.
    EXPECT_EQ(player->playerMaxMP, "playerMPMaxkey");
    EXPECT_EQ(player->playerActiveQuestsNumber, "playerActiveQuestsNumberkey");
    EXPECT_EQ(player->defaultHP, 1);
    EXPECT_EQ(player->GetPlayerHp(), 1);
    EXPECT_EQ(player->GetActiveQuestsNumber(), 0);
}

TEST_F(PlayerDataSOTest, AMissingOrNegativeStoredMaximumIsReplacedByTheFirstGamesOnce) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int read;
        bool warned;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 55, true},
        {"below zero", -5, 55, true},
        {"the lowest maximum", std::numeric_limits<int>::min(), 55, true},
        {"zero, the floor a removal stops at", 0, 0, false},
        {"a statue's maximum", 70, 70, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->GetPrefs().DeleteAll();
        world.log->lines.clear();
        StoreMax(c.stored);
        EXPECT_EQ(player->GetMaxMp(), c.read);
        // The second read is the point of the test: the first one wrote 55 to the store, so this
        // one finds a valid value and the warning count stays at 1.
        EXPECT_EQ(player->GetMaxMp(), c.read);
        // The default of -1 would show up if the replacement had been returned without being
        // stored.
        EXPECT_EQ(world->GetPrefs().GetInt("playerMPMaxkey", -1), c.read) << "the store is whole";
        EXPECT_EQ(world.log->Count(LogLevel::Warning), c.warned ? 1 : 0);
    }
}

TEST_F(PlayerDataSOTest, ManaIsFlooredAtZeroAndCappedAtTheStoredMaximum) {
    struct Case {
        const char* name;
        int mp;
        std::optional<int> max;
        void (PlayerDataSO::*operation)(int);
        int value;
        int expected;
    };
    // Both operations clamp at both ends. Removing -3 from 54 gives 57, which is cut to 55, and 53
    // + 5 = 58 is cut to the 55 that replaces a missing maximum. In the last two rows the plain
    // int results, 10 plus the largest int and 10 minus the smallest, would overflow, so the limit
    // has to apply without computing them in int.
    const Case cases[] = {
        {"a negative removal refills up to the maximum", 54, 55, &PlayerDataSO::RemoveMp, -3, 55},
        {"removal stops at zero", 3, 55, &PlayerDataSO::RemoveMp, 5, 0},
        {"adding stops at the maximum", 50, 55, &PlayerDataSO::AddMp, 10, 55},
        {"adding below the maximum", 10, 55, &PlayerDataSO::AddMp, 10, 20},
        {"no stored maximum caps at the first game's", 53, std::nullopt, &PlayerDataSO::AddMp, 5,
         55},
        {"a negative maximum counts as the first game's", 10, -5, &PlayerDataSO::RemoveMp, 1, 9},
        {"adding does not overflow", 10, std::numeric_limits<int>::max(), &PlayerDataSO::AddMp,
         std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {"removing does not overflow", 10, 55, &PlayerDataSO::RemoveMp,
         std::numeric_limits<int>::min(), 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->GetPrefs().DeleteAll();
        StoreMax(c.max);
        player->m_Mp = c.mp;
        (player.Get()->*c.operation)(c.value);
        EXPECT_EQ(player->GetCurrentMp(), c.expected);
    }
}

TEST_F(PlayerDataSOTest, HealthIsFlooredAtZeroWithNoUpperBound) {
    player->m_Hp = 3;
    player->RemoveHp(5);
    EXPECT_EQ(player->GetPlayerHp(), 0);
    player->m_Hp = 1;
    player->m_maxHP = 1;
    player->AddHp(2);
    EXPECT_EQ(player->GetPlayerHp(), 3) << "the maximum HP caps nothing";
    // 3 plus the largest int does not fit, so the sum must stop at the largest int instead of
    // wrapping to a negative health.
    player->AddHp(std::numeric_limits<int>::max());
    EXPECT_EQ(player->GetPlayerHp(), std::numeric_limits<int>::max());
    player->m_Hp = 4;
    player->SetSetPlayerDefaulHp();
    EXPECT_EQ(player->GetPlayerHp(), 1);
    // RemoveHp leaves no line: the list starts with the 3 from the first AddHp. The reset to the
    // default logs twice, with the 4 before it and the 1 after it.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Curent hp 3", "Curent hp 2147483647",
                                                     "Curent hp 4", "Curent hp after reset 1"}));
}

TEST_F(PlayerDataSOTest, TheStoredMaximumMovesWithItsOwnClampsAndLogLines) {
    player->m_Mp = 55;
    player->SetMaxMp(40);
    EXPECT_EQ(player->GetMaxMp(), 40);
    EXPECT_EQ(player->GetCurrentMp(), 40) << "setting a lower maximum lowers the mana";
    // The mana is put above the stored 40 on purpose. It is still 55 once the maximum has become
    // 40 + 15 = 55.
    player->m_Mp = 55;
    player->AddMaxMp(15);
    EXPECT_EQ(player->GetMaxMp(), 55);
    EXPECT_EQ(player->GetCurrentMp(), 55);
    // 55 - 100 is floored at 0. The mana may then be higher than its maximum until a call that
    // clamps it, such as SetMaxMp(30) below.
    player->RemoveMaxMp(100);
    EXPECT_EQ(player->GetMaxMp(), 0) << "the maximum never goes below zero";
    EXPECT_EQ(player->GetCurrentMp(), 55) << "removing from the maximum leaves the mana";
    player->SetMaxMp(30);
    player->SetMPtoMax();
    EXPECT_EQ(player->GetCurrentMp(), 30);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Current max mp : 40", "Current max mp : 55",
                                                     "Current max mp : 0", "Current max mp : 30"}));
}

TEST_F(PlayerDataSOTest, ALifeStartsWithDefaultHpAndHalfTheStoredMaximum) {
    // A default of 2 differs from the authored 1, so the checks show that both health values are
    // copied from the field.
    player->defaultHP = 2;
    player->m_Hp = 7;
    StoreMax(40);
    player->ResetPlayer();
    EXPECT_EQ(player->GetCurrentMp(), 20);
    // The odd maximum shows the rounding: 55 / 2 gives 27, while 40 gives an exact 20.
    StoreMax(55);
    player->ResetPlayer();
    EXPECT_EQ(player->GetCurrentMp(), 27);
    EXPECT_EQ(player->GetPlayerHp(), 2);
    EXPECT_EQ(player->GetMaxHp(), 2);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Curent max mp :40, mp:20, hp2",
                                                     "Curent max mp :55, mp:27, hp2"}));
}

TEST_F(PlayerDataSOTest, ResetToZeroBringsBackTheFirstGame) {
    // Health, mana, speed and quest count are first moved off their starting values, so each check
    // needs the reset to have acted. Unlike ResetPlayer, this reset fills the mana to the full 55.
    player->m_Hp = 5;
    player->m_maxHP = 5;
    player->m_Mp = 3;
    player->m_SpeedXdir = 4.5f;
    player->SetActiveQuestNumber(2);
    player->ResetTOZeroPlayer();
    EXPECT_EQ(player->GetPlayerHp(), 1);
    EXPECT_EQ(player->GetMaxHp(), 1);
    EXPECT_EQ(player->GetMaxMp(), 55);
    EXPECT_EQ(player->GetCurrentMp(), 55);
    EXPECT_FLOAT_EQ(player->GetSpeedXdir(), 2);
    EXPECT_EQ(player->GetActiveQuestsNumber(), 0);
    // Only the last line is compared, because setting the quest number has logged one too.
    EXPECT_EQ(InfoLines().back(), "Curent max mp :55, mp:55, hp1");
}

TEST_F(PlayerDataSOTest, ActiveQuestsCountWithoutBounds) {
    // A missing count is taken as 0, and removing from it goes to -1 with no floor.
    player->RemoveActiveQuest();
    EXPECT_EQ(world->GetPrefs().GetInt("playerActiveQuestsNumberkey"), -1);
    player->SetActiveQuestNumber(3);
    player->AddActiveQuest();
    EXPECT_EQ(player->GetActiveQuestsNumber(), 4);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Current active quests number : -1",
                                                     "Current active quests number : 3",
                                                     "Current active quests number : 4"}));
}

}  // namespace
}  // namespace ninefold
