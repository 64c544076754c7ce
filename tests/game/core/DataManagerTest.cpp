/*
 * Seeds the preferences and the loaded assets with values from a game in progress, runs the data
 * manager's resets and checks what is left in both places. The preferences are wiped down to four
 * device settings, while the player, quest, database and statue objects in memory go back to start
 * values. The tests change the same asset objects that the manager resets, so they read the
 * outcome straight from them. Statues or assets that can't be found are expected as log errors,
 * with the rest of the reset carrying on.
 */
#include <gtest/gtest.h>

#include "game/common/GameDataStorageSO.h"
#include "game/core/DataManager.h"
#include "game/core/RegisterGameTypes.h"
#include "game/player/PlayerDataSO.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/quests/QuestsDatabase.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

class DataManagerTest : public ::testing::Test {
protected:
    DataManagerTest() {
        RegisterGameTypes(world->Types());
        manager = world->CreateObject("DataManager")->AddComponent<DataManager>();
        player = world->GetAssets().Load<PlayerDataSO>("PlayerDataSO");
        database = world->GetAssets().Load<QuestsDatabase>("QuestsDatabase");
        quest = world->GetAssets().Load<QuestSO>("QuestCollector");
    }
    nf::Prefs& Prefs() { return world->GetPrefs(); }
    // Keeps the order of logging, so comparing the whole list also catches a surplus or misplaced
    // error.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : world.log->lines) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }

    // Declared first and therefore destroyed last: the references below are released while the
    // world still exists.
    TestWorld world;
    nf::Ref<DataManager> manager;
    nf::Ref<PlayerDataSO> player;
    nf::Ref<QuestsDatabase> database;
    nf::Ref<QuestSO> quest;
};

TEST_F(DataManagerTest, HardResetLeavesOnlyTheDeviceSettingsAndResetsTheAssetsInMemory) {
    ASSERT_TRUE(player && database && quest);
    auto storage = world->GetAssets().Load<GameDataStorageSO>("GameDataStorageSO");
    storage->AddEchoOfSoul(250);
    storage->AddEchoesOfDemonSouls(3);
    storage->CurrentPalyableCircleOfHellId(4);
    storage->UblockCicrcelOfHell(CirclesOfHell::Fifth);
    // Progress keys of integer, float and string kind stand beside the settings that must survive,
    // so a wipe that passed over one kind would show.
    Prefs().SetInt("qCompleted", 1);
    Prefs().SetInt("firstGame111", 1);
    Prefs().SetInt("FifthCraftMaterialQuantity", 20);
    Prefs().SetFloat("FifthMagnetUpgradeflySpeed", 6.5f);
    Prefs().SetString("storyStage_2", "1");
    Prefs().SetString("GDRP", "exist");
    Prefs().SetString("curInsLang", "ru");
    Prefs().SetFloat("musicVolKey", 0.3f);
    Prefs().SetFloat("sfxVolKey", 0.8f);
    player->SetMaxMp(70);
    player->SetActiveQuestNumber(1);
    player->m_Hp = 4;
    player->m_SpeedXdir = 3.5f;
    quest->GenerateQuest(CirclesOfHell::Fifth, 2);
    database->AddQuest(*quest);

    manager->HardReset();

    // The whole key list is compared, so a reset that wrote a default back after the wipe would
    // fail here as well.
    EXPECT_EQ(Prefs().Keys(),
              (std::vector<std::string>{"GDRP", "curInsLang", "musicVolKey", "sfxVolKey"}));
    EXPECT_EQ(Prefs().GetString("GDRP"), "exist");
    EXPECT_EQ(Prefs().GetString("curInsLang"), "ru");
    EXPECT_FLOAT_EQ(Prefs().GetFloat("musicVolKey"), 0.3f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("sfxVolKey"), 0.8f);

    EXPECT_EQ(player->m_Hp, 1);
    EXPECT_EQ(player->m_maxHP, 1);
    // The maximum was raised to 70 above; 55 is the start value, held in memory although no key
    // stores it.
    EXPECT_EQ(player->m_Mp, 55) << "the first game's mana stays in memory";
    EXPECT_FLOAT_EQ(player->m_SpeedXdir, 2);
    EXPECT_FALSE(Prefs().HasKey("playerMPMaxkey")) << "the stored maximum is wiped with the rest";
    EXPECT_EQ(database->GetQuestsCount(), 0);
    EXPECT_EQ(quest->questState, QuestState::DontAffected);
    EXPECT_EQ(quest->GetQuestID(), 0);
}

TEST_F(DataManagerTest, MissingStatuesAreReportedByIndexAndTheResetGoesOn) {
    auto kamikaze = world->CreateObject("KamikazeUpgrade");
    auto sturdyBoy = world->CreateObject("SturdyBoyUpgrade");
    // The one entry that carries its statue is reset, and nothing is said of it.
    auto mana = world->CreateObject("PlayerUpgrade");
    auto statue = mana->AddComponent<PlayerUpgrade>();
    statue->upgradeStatueData = world->GetAssets().Load<StatueSO>("StatuePlayerMp");
    ASSERT_TRUE(statue->upgradeStatueData);
    statue->upgradeStatueData->m_CurentLvl = 4;
    statue->upgradeStatueData->m_MaxMp = 100;
    // Slots 0 and 2 hold objects without a PlayerUpgrade component, slot 1 holds nothing and slot
    // 3 is complete, so a loop that gave up at the first bad slot would not reach the good one.
    manager->upgradeStatues = {kamikaze, nullptr, sturdyBoy, mana};
    player->m_Hp = 9;

    manager->HardReset();

    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "DataManager: upgradeStatues[0] (\"KamikazeUpgrade\") carries no statue; it was "
                  "not reset",
                  "DataManager: upgradeStatues[1] is missing; that statue was not reset",
                  "DataManager: upgradeStatues[2] (\"SturdyBoyUpgrade\") carries no statue; it "
                  "was not reset"}));
    EXPECT_EQ(statue->upgradeStatueData->m_CurentLvl, 1);
    EXPECT_FLOAT_EQ(statue->upgradeStatueData->m_MaxMp, 55);
    EXPECT_EQ(player->m_Hp, 1) << "the player reset still ran";
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "Quests DB was cleared"));

    // With the last entry gone the list has slots 0 to 2, yet index 3 is still reported: a short
    // list counts as missing entries, not as fewer statues to reset.
    manager->upgradeStatues.pop_back();
    manager->StatueReset();
    EXPECT_TRUE(world.log->Contains(LogLevel::Error,
                                    "DataManager: upgradeStatues[3] is missing; that statue was "
                                    "not reset"));
}

TEST_F(DataManagerTest, QuestsResetZeroesTheActiveQuestsAndClearsTheDatabase) {
    player->SetActiveQuestNumber(2);
    quest->GenerateQuest(CirclesOfHell::First, 1);
    database->AddQuest(*quest);
    manager->QuestsReset();
    // The fallback of -1 tells a stored 0 apart from a key that is absent.
    EXPECT_EQ(Prefs().GetInt("playerActiveQuestsNumberkey", -1), 0);
    EXPECT_EQ(database->GetQuestsCount(), 0);
    EXPECT_EQ(quest->GetQuestRequiredAmmount(), 0);
}

TEST(DataManager, WithoutItsAssetsTheResetsLogAndTheWipeStillRuns) {
    // With these options the player data and the quests database can't be loaded, and each failed
    // reset leaves an error with its asset's name.
    TestWorld world(nf::test::TestOptions(NINEFOLD_FIXTURES_DIR));
    RegisterGameTypes(world->Types());
    auto manager = world->CreateObject("DataManager")->AddComponent<DataManager>();
    world->GetPrefs().SetInt("EchoOfSoulQuantity", 3);
    manager->HardReset();
    EXPECT_TRUE(world->GetPrefs().Keys().empty());
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "PlayerDataSO"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "QuestsDatabase"));
}

}  // namespace
}  // namespace ninefold
