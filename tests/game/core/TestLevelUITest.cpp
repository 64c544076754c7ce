/*
 * Tests the tester's panel that picks a level and sets currency amounts, along with the start-up
 * listing of the debug managers. It first checks the parsing of whole numbers on its own, then
 * types into the real panel's fields and presses its buttons. Accepted text must reach the level
 * controller or the data store, and rejected text must leave both as they were. The fixture gives
 * the store known amounts and empties the log after the first frame, so each test sees only its
 * own effects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GameDataStorageSO.h"
#include "game/core/DebugManagers.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/TestLevelUI.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelListSO.h"
#include "game/level/LevelSO.h"
#include "game/presentation/LocalizationManager.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;

struct ParseCase {
    const char* text;
    // Empty means that the text is refused, which keeps a refusal apart from a valid 0.
    std::optional<std::int32_t> expected;
};

class WholeNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(WholeNumber, IsReadAsATesterTypesIt) {
    // The text is printed in quotes on failure so that empty and blank inputs can be told apart.
    EXPECT_EQ(TestLevelUI::ParseWholeNumber(GetParam().text), GetParam().expected)
        << '"' << GetParam().text << '"';
}

constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();

// Spaces around the number, one leading sign and leading zeros are accepted; spaces inside, a
// second sign, a fraction or trailing letters are not. The limits are tried from both sides:
// 2147483647 is read, while 2147483648 is refused and not wrapped or cut to the maximum.
INSTANTIATE_TEST_SUITE_P(
    Fields, WholeNumber,
    ::testing::Values(ParseCase{"12", 12}, ParseCase{"0", 0}, ParseCase{"-40", -40},
                      ParseCase{"+7", 7}, ParseCase{"  31 ", 31}, ParseCase{"007", 7},
                      ParseCase{"2147483647", kMax}, ParseCase{"-2147483648", kMin},
                      ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
                      ParseCase{"abc", std::nullopt}, ParseCase{"12abc", std::nullopt},
                      ParseCase{"1.5", std::nullopt}, ParseCase{"1 2", std::nullopt},
                      ParseCase{"-", std::nullopt}, ParseCase{"+", std::nullopt},
                      ParseCase{"+-3", std::nullopt}, ParseCase{"--3", std::nullopt},
                      ParseCase{"2147483648", std::nullopt}, ParseCase{"-2147483649", std::nullopt},
                      ParseCase{"99999999999999999999", std::nullopt},
                      ParseCase{"\xd9\xa3", std::nullopt}));

// The authored panel over a level controller whose catalogue holds levels 11 and 12.
class TestLevelPanel : public ::testing::Test {
protected:
    TestLevelPanel() {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        world->Service<nf::RenderSystem>().UseNone(1080, 1920);
        world->GetPrefs().SetString("curInsLang", "en");
        world->CreateObject("Localization")->AddComponent<LocalizationManager>();
        auto catalogue = world->GetAssets().Add("Catalogue", std::make_unique<LevelListSO>());
        for (int id : {11, 12}) {
            auto level =
                world->GetAssets().Add("L" + std::to_string(id), std::make_unique<LevelSO>());
            level->id = id;
            catalogue->farmLevels.push_back(level);
        }
        controller =
            world->CreateObject("LevelController")->AddComponent<LevelControllerSingleton>();
        // The catalogue and the current level are set before the first frame runs, so the
        // controller never runs a frame without them.
        controller->levelListSO = catalogue;
        controller->currentLevelId = 11;
        const auto original = world->GetAssets().LoadTemplate("TestLevelUI");
        // ASSERT cannot be used in a constructor, so a missing template leaves `panel` empty and
        // the tests that need it assert on it first.
        EXPECT_TRUE(original);
        if (original) panel = world->Instantiate(*original)->GetComponent<TestLevelUI>();
        world.Run(1);
        store = world->GetAssets().Load<GameDataStorageSO>("GameDataStorageSO");
        // Set after the panel's first frame. The two amounts differ, so a value written to the
        // wrong currency would be noticed.
        store->SetEchoOfSoulCount(250);
        store->SetDemonSoulsCount(3);
        world.log->lines.clear();
    }

    nf::test::TestWorld world;
    nf::Ref<LevelControllerSingleton> controller;
    nf::Ref<TestLevelUI> panel;
    nf::Ref<GameDataStorageSO> store;
};

TEST_F(TestLevelPanel, TheAuthoredPanelIsWiredToItsControlsAndTheStore) {
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->toggle && panel->inputField && panel->echoOfSoul && panel->echoOfSoulBtn &&
                panel->demonSouls && panel->demonSoulAddBtn);
    // Loading the store by name yields the same object that the panel holds, so the tests can read
    // the panel's effects through `store`.
    EXPECT_EQ(panel->gameDataStorageSo, store);
    EXPECT_TRUE(world->Service<nf::UiSystem>().FindElement("EchoOfSoulBtn"));
}

TEST_F(TestLevelPanel, TypingALevelAndSwitchingTheToggleOnPlaysThatLevelNext) {
    ASSERT_TRUE(panel);
    panel->inputField->SetText("12");
    // Switching on makes the typed 12 win over the current level 11, which stays set in the
    // controller and returns once the toggle is off.
    panel->toggle->SetOn(true);
    EXPECT_TRUE(controller->UseTestLevel());
    EXPECT_EQ(controller->TestLevelId(), 12);
    ASSERT_TRUE(controller->GetCurrentLevel());
    EXPECT_EQ(controller->GetCurrentLevel()->Id(), 12);

    // What is not a whole number leaves the chosen level as it was.
    for (const char* text : {"", "abc", "1.5", "12x"}) {
        // An empty field counts as "no number" too: clearing it keeps level 12 and does not choose
        // level 0.
        panel->inputField->SetText(text);
        EXPECT_EQ(controller->TestLevelId(), 12) << text;
    }
    // The catalogue has no level -3, but the field judges only whether the text is a whole number,
    // so the id is passed on.
    panel->inputField->SetText("-3");
    EXPECT_EQ(controller->TestLevelId(), -3);

    panel->toggle->SetOn(false);
    EXPECT_FALSE(controller->UseTestLevel());
    EXPECT_EQ(controller->GetCurrentLevel()->Id(), 11);
}

struct CountCase {
    const char* text;
    bool applies;
    int stored;  // when applied
};

// Takes the panel fixture and adds only the parameter, so every text runs against a fresh panel
// and store.
class CurrencyField : public TestLevelPanel, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CurrencyField, AWholeNumberIsStoredAndLoggedAnythingElseChangesNothing) {
    ASSERT_TRUE(panel);
    const CountCase& c = GetParam();
    // Both fields get the same text, each followed by its own button, so an accepted number is
    // logged twice and a refused one not at all.
    panel->echoOfSoul->SetText(c.text);
    panel->echoOfSoulBtn->Clicked().Invoke();
    panel->demonSouls->SetText(c.text);
    panel->demonSoulAddBtn->Clicked().Invoke();
    if (c.applies) {
        EXPECT_EQ(store->EchoOfSoulQuantity(), c.stored);
        EXPECT_EQ(store->EchoesOfDemonSoulsQuantity(), c.stored);
        const std::vector<std::string> expected{std::to_string(c.stored), std::to_string(c.stored)};
        EXPECT_EQ(world.log->Texts(LogLevel::Info), expected);
    } else {
        // The amounts given by the fixture, still untouched.
        EXPECT_EQ(store->EchoOfSoulQuantity(), 250);
        EXPECT_EQ(store->EchoesOfDemonSoulsQuantity(), 3);
        EXPECT_TRUE(world.log->lines.empty());
    }
}

// A negative amount is stored as typed, with no floor at 0. 3000000000 is made of digits only but
// exceeds the 32-bit maximum of 2147483647, so it is refused.
INSTANTIATE_TEST_SUITE_P(Texts, CurrencyField,
                         ::testing::Values(CountCase{"40", true, 40}, CountCase{"0", true, 0},
                                           CountCase{"-25", true, -25}, CountCase{"abc", false, 0},
                                           CountCase{"", false, 0}, CountCase{"7.5", false, 0},
                                           CountCase{"3000000000", false, 0}));

TEST_F(TestLevelPanel, APanelWithoutTheStoreSaysSoAndChangesNothing) {
    ASSERT_TRUE(panel);
    // Emptied after the panel has started, so the button handler itself has to cope with the empty
    // reference when it is pressed.
    panel->gameDataStorageSo = {};
    panel->echoOfSoul->SetText("40");
    panel->echoOfSoulBtn->Clicked().Invoke();
    EXPECT_EQ(store->EchoOfSoulQuantity(), 250);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "has no gameDataStorageSo"));
}

TEST(DebugManagersTest, ListsTheFiveManagersInOrderAtFirstActivation) {
    nf::test::TestWorld world;
    auto holder = world->CreateObject("Debug");
    // Inactive while the references are filled in, since the list is written when the object first
    // becomes active.
    holder->SetActive(false);
    auto debug = holder->AddComponent<DebugManagers>();
    debug->manager1 = world->CreateObject("GameManager");
    debug->manager2 = world->CreateObject("LevelController");
    debug->manager3 = world->CreateObject("SoundManager");
    // The fourth manager is left unset on purpose: its line must still appear, as "4 " with no
    // name, so the numbering does not shift.
    debug->manager5 = world->CreateObject("QuestManager");
    holder->SetActive(true);
    // The second frame would reveal a list that is written every frame; the expected lines appear
    // once.
    world.Run(2);
    const std::vector<std::string> expected{
        "MANAGERS", "1 GameManager",  "2 LevelController", "3 SoundManager",
        "4 ",       "5 QuestManager", "ENDMANAGERS"};
    EXPECT_EQ(world.log->Texts(LogLevel::Info), expected);
}

}  // namespace
}  // namespace ninefold
