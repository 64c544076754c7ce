/*
 * Tests the four upgrade statues of the hub: the numbers they load for a circle, what an upgrade
 * costs and changes, the notices for a missing balance, the reset and the panel. The fixture puts
 * the game manager and the wiper on one object, builds and links the hub, then makes the First
 * circle current and refreshes the statues. From there an upgrade runs from the balances set by
 * Own to the statue's data, its stored keys, and the shell or the player's mana. The tests read
 * each of these places, because a change that stops halfway would leave them disagreeing. Many of
 * them also end by checking that no error was logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HookAccess.h"
#include "engine/services/Analytics.h"
#include "game/core/BuildMainScene.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/player/PhoneBooth.h"
#include "game/player/PlayerDataSO.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundScene.h"
#include "game/presentation/UIBase.h"
#include "game/progression/KamikazeUpgrade.h"
#include "game/progression/MagnetUpgrade.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/SturdyBoyUpgrade.h"
#include "game/safearea/BuildSafeArea.h"
#include "game/safearea/InteractionOpening.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;

// The authored hub with its four statues, linked as the main scene links them, over a game
// manager (with the progress wiper beside it) in the First circle, texts in both languages.
class Statues : public ::testing::Test {
protected:
    Statues() {
        test::InstallHeadlessGame(*world);
        test::Place(*world, "LevelController");
        world->Service<nf::Analytics>().Initialize();
        localization = world->CreateObject("Localization")->AddComponent<LocalizationManager>();
        // Both components share this object and exist before the statues are linked, since the
        // tests later reach the statues through the manager's fields and the wiper's list.
        const auto holder = world->CreateObject("GameManager");
        manager = holder->AddComponent<GameManager>();
        wiper = holder->AddComponent<DataManager>();
        safeArea = BuildSafeArea(*world);
        // Linking needs a hub; that there is one is asserted in the first test below.
        if (safeArea) LinkUpgradeStatues(*world, nf::Ref<nf::SceneObject>(&safeArea->Owner()));
        // As the game's start does: the first change only subscribes the statues, then the
        // start refreshes them itself.
        manager->ChangeSaveAreaTo(CirclesOfHell::First);
        manager->UpdateStatuesInfo();
        world.Run(1);
        player = world->CreateObject("Character");
        player->SetTag("Player");
    }

    nf::Prefs& Prefs() { return world->GetPrefs(); }
    // Returns the statue the manager holds for a type and checks that it reports that same type,
    // so two statues linked the wrong way round fail in whichever test asks for them.
    UpgradeStatueBaseScript& Statue(StatueType type) {
        UpgradeStatueBaseScript* statue = nullptr;
        switch (type) {
            case StatueType::Mana:
                statue = manager->playerUpgradeStatue.Get();
                break;
            case StatueType::Magnet:
                statue = manager->magnetUpgradeStatue.Get();
                break;
            case StatueType::Kamikaze:
                statue = manager->kamikazeUpgradeStatue.Get();
                break;
            case StatueType::Boy:
                statue = manager->sbUpgradeStatue.Get();
                break;
        }
        // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which
        // does not compile in a function that returns a reference.
        EXPECT_NE(statue, nullptr) << nf::EnumName(type);
        EXPECT_EQ(statue->statueType, type);
        return *statue;
    }
    // Sets what the player owns: echoes of souls, of demon souls, and the current circle's
    // craft materials.
    void Own(int souls, int demons, int materials) {
        // Souls and demon souls are written straight into the stored keys, while Souls() and
        // Demons() read them back through the game data. The materials go to the circle that is
        // current at the time of the call, so Own has to be repeated after a change of circle.
        Prefs().SetInt("EchoOfSoulQuantity", souls);
        Prefs().SetInt("EchoesOfDemonSoulsQuantity", demons);
        manager->CurrentSafeAreaData()->CraftMaterialQuantity(materials);
    }
    int Souls() { return manager->GameDataStorageSo()->EchoOfSoulQuantity(); }
    int Demons() { return manager->GameDataStorageSo()->EchoesOfDemonSoulsQuantity(); }
    int Materials() { return manager->CurrentSafeAreaData()->CraftMaterialQuantity(); }
    // The notice's message key, or empty while the notice is hidden.
    std::string Notice(UpgradeStatueBaseScript& statue) {
        if (!statue.dontEnoughMoneyPanel->ActiveSelf()) return {};
        return statue.dontEnoughMoneyPanel->GetComponentInChildren<UIBase>(true)->labelTextKey;
    }
    // Returned as a list, so that comparing it with an empty one prints the texts of the errors
    // when a test fails.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : world.log->lines) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }
    // Counts lines that equal the text completely, at any log level. The log is never cleared
    // here, so callers compare the counts before and after a step.
    int Count(const std::string& text) const {
        int count = 0;
        for (const auto& line : world.log->lines)
            count += line.text == text ? 1 : 0;
        return count;
    }
    // The data the statue passes its numbers on to. The tests ask it of the magnet, kamikaze and
    // boy statues; for mana they look at the player's data instead.
    static SkinsSO* Shell(UpgradeStatueBaseScript& statue) { return statue.data.Get(); }

    // Built before the references below and destroyed after them.
    nf::test::TestWorld world;
    nf::Ref<LocalizationManager> localization;
    nf::Ref<GameManager> manager;
    nf::Ref<DataManager> wiper;
    nf::Ref<SafeArea> safeArea;
    nf::Ref<nf::SceneObject> player;
};

// The order counts: the analytics check expects the events in the order in which this list
// upgrades the statues.
const StatueType kAll[] = {StatueType::Mana, StatueType::Magnet, StatueType::Kamikaze,
                           StatueType::Boy};

// What each statue holds before anything was stored for its circle, and the keys it stores.
TEST_F(Statues, AFreshCircleGivesEveryStatueItsFirstLevelUnderKeysOfCircleAndName) {
    // Holds what differs between the statues; the first-level numbers they share, such as the
    // price of 100, stand in the loop.
    struct Case {
        StatueType type;
        const char* name;
        float speed;
        int hpBonus;
        float skillTime;
    };
    // The names are part of the stored keys, so they have to match letter for letter, however they
    // are spelled.
    const Case cases[] = {{StatueType::Mana, "PlayerMpUpgrade", 10, 0, 5},
                          {StatueType::Magnet, "MagnetUpgrade", 5, 0, 5},
                          {StatueType::Kamikaze, "KamikazeUpgrade", 10, 0, 5},
                          {StatueType::Boy, "SturdyBoUpgrade", 8, 1, 3}};
    ASSERT_TRUE(safeArea);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeStatueBaseScript& statue = Statue(c.type);
        const StatueSO& data = *statue.upgradeStatueData;
        EXPECT_EQ(data.m_UpgradeName, c.name);
        EXPECT_FLOAT_EQ(data.m_MaxMp, 55);
        EXPECT_EQ(data.m_CurentLvl, 1);
        EXPECT_FLOAT_EQ(data.m_UpgradePrice, 100);
        EXPECT_EQ(data.m_MaterialPrice, 15);
        EXPECT_FLOAT_EQ(data.m_UpgradeDonatePrice, 0);
        EXPECT_FLOAT_EQ(data.m_BonusSpawnChance, 0);
        EXPECT_FLOAT_EQ(data.m_Speed, c.speed);
        EXPECT_EQ(data.m_HpBonus, c.hpBonus);
        EXPECT_FLOAT_EQ(data.m_SkillTime, c.skillTime);
        // The shell must already carry the numbers here, although nothing has been bought: the
        // refresh in the fixture put them there.
        if (c.type != StatueType::Mana) {
            ASSERT_TRUE(Shell(statue));
            EXPECT_FLOAT_EQ(Shell(statue)->m_SkillTime, c.skillTime) << "the refresh reached it";
            EXPECT_FLOAT_EQ(Shell(statue)->m_FlySpeed, c.speed);
        }
    }
    // Runs before the first upgrade. If loading wrote its defaults, a circle merely visited would
    // look like one with saved progress.
    for (const std::string& key : Prefs().Keys())
        EXPECT_EQ(key.find("Upgrade"), std::string::npos) << key << ": loading stores nothing";

    Own(1000, 0, 100);
    Statue(StatueType::Magnet).Upgrade();
    // A key is the circle's name, the upgrade's name and the field, joined without a separator, as
    // in "FirstMagnetUpgradecurrentLvl".
    const std::string m = "FirstMagnetUpgrade";
    std::vector<std::string> keys;
    for (const std::string& key : Prefs().Keys()) {
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        if (key.rfind(m, 0) == 0) keys.push_back(key);
    }
    // Compared as a whole list, so an extra or missing key fails as well. The expected keys are in
    // alphabetical order, and Keys() has to return them that way.
    EXPECT_EQ(keys, (std::vector<std::string>{m + "currentLvl", m + "flySpeed", m + "hpbonus",
                                              m + "maxMp", m + "skilltime", m + "spawnBonus",
                                              m + "upgrDonatePrice", m + "upgrMaterialPrice",
                                              m + "upgrPrice"}));
    EXPECT_EQ(Prefs().GetInt(m + "currentLvl"), 2);
    // 15 for the first level plus 3 for the upgrade. Reading this key as an integer would not fit
    // the way it is stored.
    EXPECT_FLOAT_EQ(Prefs().GetFloat(m + "upgrMaterialPrice"), 18)
        << "an integer, stored as a float";
    EXPECT_FLOAT_EQ(Prefs().GetFloat(m + "skilltime"), 6.5f);
}

// The panel's lines on a fresh circle, in each language, and what the next level gives.
TEST_F(Statues, ThePanelShowsThePricesAndTheLevelLineInTheCurrentLanguage) {
    UpgradeStatueBaseScript& magnet = Statue(StatueType::Magnet);
    magnet.Panel->SetActive(true);
    world.Run(1);
    EXPECT_EQ(magnet.upgradeName->text, "MagnetUpgrade") << "the name its keys carry";
    const auto title =
        magnet.Panel->FindChild("Box")->FindChild("Title")->GetComponent<nf::Label>();
    EXPECT_EQ(title->text, "Magnet statue");
    EXPECT_EQ(magnet.currentValue->text, "Current: 1 Lvl 5sec Skill duration");
    EXPECT_EQ(magnet.nextValue->text, "Level 2: 6.5 s");
    EXPECT_EQ(magnet.upgradeSoulsPrice->text, "100");
    EXPECT_EQ(magnet.upgradeDemonsPrice->text, "0");
    EXPECT_EQ(magnet.upgradeMaterialPrice->text, "15");
    // The mana and boy panels have not been opened in this test, yet their lines must already be
    // filled in.
    EXPECT_EQ(Statue(StatueType::Mana).currentValue->text, "Current: 1 Lvl 55 Mana");
    EXPECT_EQ(Statue(StatueType::Boy).currentValue->text, "Current: 1 Lvl 1 HP bonus");

    // Nothing is reopened or upgraded after the change of language: the title and the lines
    // already on the panel have to follow by themselves within a frame.
    localization->ChangeLanguage("ru");
    world.Run(1);
    EXPECT_EQ(title->text, "Статуя магнита");
    EXPECT_EQ(magnet.currentValue->text, "Сейчас: 1 Lvl 5сек Время работы");
    EXPECT_EQ(Statue(StatueType::Mana).currentValue->text, "Сейчас: 1 Lvl 55 Мана");
    EXPECT_EQ(Statue(StatueType::Boy).currentValue->text, "Сейчас: 1 Lvl 1 Бонус здоровья");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Five upgrades of each statue with plenty to pay: what each one costs and what it leaves.
TEST_F(Statues, EachUpgradeSpendsThePricesAndClimbsTheLadder) {
    for (StatueType type : kAll) {
        SCOPED_TRACE(nf::EnumName(type));
        UpgradeStatueBaseScript& statue = Statue(type);
        // Kept across all five upgrades, so they have to change this same object; data replaced by
        // a new one would leave these checks on old numbers.
        const StatueSO& data = *statue.upgradeStatueData;
        const bool mana = type == StatueType::Mana;
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(n);
            // Filled up again before each upgrade, so the cost is the difference from a known
            // amount and earlier rounds do not count.
            Own(10000, 100, 1000);
            statue.Upgrade();
            // The souls price grows by 50 a level: 100 for the first upgrade, 300 for the fifth.
            // The price read from the data further down is already that of the next upgrade, 350
            // after the fifth.
            EXPECT_EQ(10000 - Souls(), 100 + 50 * (n - 1));
            // The fourth upgrade reaches level 5 and sets the demon price to 2; the fifth is the
            // first to pay it. That is why the price below changes at n = 4 and the spending here
            // at n = 5.
            EXPECT_EQ(100 - Demons(), n == 5 ? 2 : 0) << "the upgrade from level 5 first costs 2";
            // The mana statue takes no materials and its material price stays at 15. The others
            // pay 15, 18, 21, 24 and 27.
            EXPECT_EQ(1000 - Materials(), mana ? 0 : 15 + 3 * (n - 1));
            EXPECT_EQ(data.m_CurentLvl, 1 + n);
            EXPECT_FLOAT_EQ(data.m_UpgradePrice, 100.0f + 50.0f * n);
            EXPECT_FLOAT_EQ(data.m_UpgradeDonatePrice, n >= 4 ? 2 : 0);
            EXPECT_EQ(data.m_MaterialPrice, mana ? 15 : 15 + 3 * n);
            // Compared with a tolerance, because 0.01 has no exact float value and adding it up
            // repeatedly gathers rounding errors.
            EXPECT_NEAR(data.m_BonusSpawnChance, 0.01f * n, 1e-5f);
            switch (type) {
                case StatueType::Mana:
                    EXPECT_FLOAT_EQ(data.m_MaxMp, 55.0f + 15.0f * n);
                    // Read from the player's data with no frame run since the upgrade, so the new
                    // maximum, 130 after the fifth, must be passed on inside Upgrade itself.
                    EXPECT_EQ(manager->PlayerData().GetMaxMp(), 55 + 15 * n) << "at once";
                    break;
                case StatueType::Magnet:
                case StatueType::Kamikaze:
                    EXPECT_FLOAT_EQ(data.m_SkillTime, 5.0f + 1.5f * n);
                    EXPECT_FLOAT_EQ(Shell(statue)->m_SkillTime, 5.0f + 1.5f * n) << "at once";
                    break;
                case StatueType::Boy:
                    EXPECT_EQ(data.m_HpBonus, 1 + n);
                    EXPECT_EQ(Shell(statue)->m_HpBonus, 1 + n) << "at once";
                    break;
            }
        }
    }
    // Read back from the outbox in the data folder. Twenty upgrades were made, but four events may
    // be there, since a statue reports its first one in a circle and no later ones.
    std::vector<std::string> sent;
    for (const auto& event : nf::OutboxAnalytics::Read(world->GetDataFolder(), world->GetLog()))
        sent.push_back(event.id);
    EXPECT_EQ(sent, (std::vector<std::string>{"GAMana:Circle_1", "GAMagnet:Circle_1",
                                              "GAKamikaze:Circle_1", "GABoy:Circle_1"}))
        << "each statue's first upgrade in a circle, once";
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "player upgrade lvl: 6"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "magnet upgrade lvl: 6"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "Kamikaze upgrade lvl: 6"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "SturdyBoy upgrade lvl: 6"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Missing materials are named before missing money; nothing is spent either way; the mana
// statue never asks for materials.
TEST_F(Statues, TheNoticeNamesMaterialsBeforeMoneyAndNothingIsSpent) {
    struct Case {
        StatueType type;
        int souls, demons, materials;
        const char* notice;  // empty: the level is bought
    };
    // The rows run one after another on the same statues. No statue buys more than one level in
    // the table, so the first price of 100 holds in each row. The limits are tested from both
    // sides: 99 souls fail and 100 are enough, 14 materials fail and 15 are enough. The boy row
    // lacks both and must name the materials.
    const Case cases[] = {
        {StatueType::Kamikaze, 1000, 0, 14, "upg_Nomaterials"},
        {StatueType::Magnet, 99, 0, 15, "upg_Nomoney"},
        {StatueType::Boy, 99, 0, 14, "upg_Nomaterials"},
        {StatueType::Magnet, 100, 0, 15, ""},
        {StatueType::Mana, 99, 5, 100, "upg_Nomoney"},
        {StatueType::Mana, 100, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nf::EnumName(c.type)) + " " + std::to_string(c.souls) + "/" +
                     std::to_string(c.materials));
        UpgradeStatueBaseScript& statue = Statue(c.type);
        statue.Panel->SetActive(true);
        // An earlier row may have left this statue's notice open, and a bought level would then
        // seem to have been refused.
        statue.dontEnoughMoneyPanel->SetActive(false);
        const int level = statue.upgradeStatueData->m_CurentLvl;
        Own(c.souls, c.demons, c.materials);
        statue.Upgrade();
        EXPECT_EQ(Notice(statue), c.notice);
        if (*c.notice) {
            EXPECT_EQ(statue.upgradeStatueData->m_CurentLvl, level);
            EXPECT_EQ(Souls(), c.souls);
            EXPECT_EQ(Materials(), c.materials);
            // The message key is set at once, but its translated text is given a frame before it
            // is read.
            world.Run(1);
            const auto message = statue.dontEnoughMoneyPanel->GetComponentInChildren<nf::Label>();
            ASSERT_TRUE(message);
            EXPECT_EQ(message->text, localization->GetTranslation(c.notice));
        } else {
            EXPECT_EQ(statue.upgradeStatueData->m_CurentLvl, level + 1);
            EXPECT_EQ(Souls(), c.souls - 100);
        }
    }
    // The one mana level bought in the table: 55 + 15.
    EXPECT_EQ(manager->PlayerData().GetMaxMp(), 70);
    EXPECT_EQ(Prefs().GetInt("playerMPMaxkey"), 70) << "stored at once";

    // From the fifth level on an upgrade also wants demon souls.
    UpgradeStatueBaseScript& boy = Statue(StatueType::Boy);
    // The boy statue was refused in the table and is still at level 1, so four upgrades bring it
    // to level 5, where the demon price is 2. One demon soul is then one too few, with plenty of
    // everything else.
    for (int i = 0; i < 4; ++i) {
        Own(10000, 0, 1000);
        boy.Upgrade();
    }
    ASSERT_EQ(boy.upgradeStatueData->m_CurentLvl, 5);
    boy.dontEnoughMoneyPanel->SetActive(false);
    Own(10000, 1, 1000);
    boy.Upgrade();
    EXPECT_EQ(Notice(boy), "upg_Nomoney");
    EXPECT_EQ(boy.upgradeStatueData->m_CurentLvl, 5);
}

// A statue's level belongs to its circle, and the shells carry the numbers of the circle the
// statues were refreshed for last.
TEST_F(Statues, LevelsArePerCircleAndTheShellsFollowTheCircle) {
    UpgradeStatueBaseScript& magnet = Statue(StatueType::Magnet);
    UpgradeStatueBaseScript& mana = Statue(StatueType::Mana);
    // Enough for both upgrades: 200 souls together, and 15 materials for the magnet.
    Own(1000, 0, 100);
    magnet.Upgrade();
    mana.Upgrade();
    ASSERT_FLOAT_EQ(Shell(magnet)->m_SkillTime, 6.5f);

    // The line was already logged while the fixture started, so the difference is what counts.
    const int refreshes = Count("UpdateShell");
    manager->ChangeSaveAreaTo(CirclesOfHell::Second);
    EXPECT_EQ(Count("UpdateShell") - refreshes, 4) << "each statue once a change";
    EXPECT_EQ(magnet.upgradeStatueData->m_CurentLvl, 1);
    EXPECT_FLOAT_EQ(Shell(magnet)->m_SkillTime, 5);
    EXPECT_EQ(manager->PlayerData().GetMaxMp(), 55) << "the Second circle's mana statue";
    // The Second circle was loaded and shown, but nothing was bought there, so nothing may be
    // stored for it.
    EXPECT_FALSE(Prefs().HasKey("SecondMagnetUpgradecurrentLvl"));

    // Going back checks the subscriptions too: a statue that subscribed again at each change would
    // refresh more than once now and push the count above 4.
    const int again = Count("UpdateShell");
    manager->ChangeSaveAreaTo(CirclesOfHell::First);
    EXPECT_EQ(Count("UpdateShell") - again, 4) << "however many changes came before";
    // The level comes back from the First circle's keys, since the Second circle's level 1 had
    // replaced it in the same data.
    EXPECT_EQ(magnet.upgradeStatueData->m_CurentLvl, 2);
    EXPECT_FLOAT_EQ(Shell(magnet)->m_SkillTime, 6.5f);
    EXPECT_EQ(manager->PlayerData().GetMaxMp(), 70);
    // The shell found in a run is the same data the statue writes.
    EXPECT_EQ(Shell(magnet), world->GetAssets().Load<SkinsSO>("ShellMagnet").Get());
}

// The wipe resets every statue through its own reset, with nothing reported for the authored
// hub, and each reset puts back only its own numbers.
TEST_F(Statues, TheWipeResetsEveryStatueToItsFirstLevelWithoutAComplaint) {
    // Two upgrades bring each statue to level 3, so that no number the reset should restore is at
    // its first value by chance.
    for (StatueType type : kAll) {
        for (int i = 0; i < 2; ++i) {
            Own(10000, 100, 1000);
            Statue(type).Upgrade();
        }
    }
    KamikazeUpgrade& kamikaze = static_cast<KamikazeUpgrade&>(Statue(StatueType::Kamikaze));
    kamikaze.upgradeStatueData->m_HpBonus = 4;  // a number the kamikaze reset leaves alone
    // Moved off its first value of 10, which no upgrade here changes, so the check after the reset
    // shows that the speed is really written.
    kamikaze.upgradeStatueData->m_Speed = 13;
    ASSERT_EQ(wiper->upgradeStatues.size(), 4u);
    // The wiper's list runs from the kamikaze to the mana statue, another order than kAll, so its
    // positions cannot be used with that list.
    EXPECT_EQ(wiper->upgradeStatues[0].Get(), &Statue(StatueType::Kamikaze).Owner());
    EXPECT_EQ(wiper->upgradeStatues[3].Get(), &Statue(StatueType::Mana).Owner());

    wiper->StatueReset();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    for (StatueType type : kAll) {
        SCOPED_TRACE(nf::EnumName(type));
        const StatueSO& data = *Statue(type).upgradeStatueData;
        EXPECT_EQ(data.m_CurentLvl, 1);
        EXPECT_FLOAT_EQ(data.m_UpgradePrice, 100);
        EXPECT_EQ(data.m_MaterialPrice, 15);
        EXPECT_FLOAT_EQ(data.m_BonusSpawnChance, 0);
        // The reset writes level 1 under the circle's key and does not remove the key. HardReset
        // further down is what removes it.
        EXPECT_EQ(Prefs().GetInt("First" + data.m_UpgradeName + "currentLvl"), 1) << "saved";
    }
    EXPECT_FLOAT_EQ(Statue(StatueType::Mana).upgradeStatueData->m_MaxMp, 55);
    const SkinsSO& boy = *Shell(Statue(StatueType::Boy));
    EXPECT_EQ(boy.m_HpBonus, 1);
    EXPECT_FLOAT_EQ(boy.m_FlySpeed, 8);
    EXPECT_FLOAT_EQ(boy.m_SkillTime, 3);
    EXPECT_FLOAT_EQ(Shell(Statue(StatueType::Magnet))->m_SkillTime, 5);
    EXPECT_FLOAT_EQ(Shell(Statue(StatueType::Magnet))->m_FlySpeed, 5);
    EXPECT_FLOAT_EQ(kamikaze.upgradeStatueData->m_Speed, 10);
    EXPECT_EQ(kamikaze.upgradeStatueData->m_HpBonus, 4);

    wiper->HardReset();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_FALSE(Prefs().HasKey("FirstMagnetUpgradecurrentLvl")) << "the wipe follows";
}

// Walking up shows the buttons; a click opens this statue's panel over any other with the
// stored level; a bought level pops; the notice and the panel close; walking away hides all.
TEST_F(Statues, ThePanelOpensFromTheStatueAndABoughtLevelPops) {
    UpgradeStatueBaseScript& magnet = Statue(StatueType::Magnet);
    nf::HookAccess::TriggerEnter(magnet, *player);
    EXPECT_TRUE(magnet.interactionButton->Owner().ActiveSelf());
    EXPECT_TRUE(magnet.largeInteractionArea->Owner().ActiveSelf());
    EXPECT_FALSE(magnet.Panel->ActiveSelf());

    // The booth's panel is opened by hand, so that there is another panel for the statue's click
    // to close.
    const auto booth = safeArea->Owner().FindChild("SkinBoothPlace");
    const auto boothPanel = booth->GetComponent<InteractionOpening>()->activatedInteraction;
    boothPanel->SetActive(true);
    // Written to the storage behind the statue's back, so the click has to load it again. The
    // level is the one field stored here; the skill time keeps its first value, which is why the
    // line reads level 3 with 5 seconds.
    Prefs().SetInt("FirstMagnetUpgradecurrentLvl", 3);
    // Calls the click's listeners directly, so it does not matter what lies over the button on the
    // screen.
    magnet.largeInteractionArea->Clicked().Invoke();
    EXPECT_TRUE(magnet.Panel->ActiveSelf());
    EXPECT_FALSE(boothPanel->ActiveSelf()) << "one panel at a time";
    world.Run(1);
    EXPECT_EQ(magnet.currentValue->text, "Current: 3 Lvl 5sec Skill duration") << "loaded";

    // The prices are not stored either and still stand at 100 and 15, so this is enough. The
    // upgrade adds 1.5 to the 5 seconds and takes level 3 to 4, as the line shows further down.
    Own(1000, 0, 100);
    magnet.upgradeButton->Clicked().Invoke();
    EXPECT_EQ(magnet.upgradeStatueData->m_CurentLvl, 4);
    nf::Transform& line = magnet.currentValue->Owner().GetTransform();
    // Six frames land in the middle of the pop, and the thirty after them are enough for it to end
    // at a scale of exactly 1.
    world.Run(6);
    EXPECT_GT(line.LocalScale().x, 1.05f) << "the level line grows";
    world.Run(30);
    EXPECT_FLOAT_EQ(line.LocalScale().x, 1) << "and settles back";
    EXPECT_EQ(magnet.currentValue->text, "Current: 4 Lvl 6.5sec Skill duration");

    Own(0, 0, 100);
    magnet.upgradeButton->Clicked().Invoke();
    EXPECT_TRUE(magnet.dontEnoughMoneyPanel->ActiveSelf());
    world.Run(6);
    // Checked after the same six frames at which a bought level is visibly larger, so a pop
    // started by a refused upgrade would be caught.
    EXPECT_FLOAT_EQ(line.LocalScale().x, 1) << "nothing bought, nothing pops";
    magnet.noticeCloseButton->Clicked().Invoke();
    EXPECT_FALSE(magnet.dontEnoughMoneyPanel->ActiveSelf());
    EXPECT_TRUE(magnet.Panel->ActiveSelf());

    // The panel is still open at this point, so leaving has to close it as well as hide the
    // button.
    nf::HookAccess::TriggerExit(magnet, *player);
    EXPECT_FALSE(magnet.Panel->ActiveSelf());
    EXPECT_FALSE(magnet.interactionButton->Owner().ActiveSelf());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ninefold
