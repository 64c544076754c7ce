/*
 * Checks the data that describes levels and how a level is put together from it: item chances, the
 * working list of layers, the level catalogue, and a run through authored levels. Small cases
 * build LevelSO or ParametersOfRandomGenSO objects directly, while the chance test goes through a
 * generated layer and counts active items. LevelSO keeps the authored layers apart from a working
 * list, and several tests show which operation touches which. The last test loads the real
 * catalogue and moves an observer along until the end trigger appears.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterGameTypes.h"
#include "game/level/BaseLevelItem.h"
#include "game/level/ParametersOfRandomGenSO.h"
#include "game/presentation/LocalizationManager.h"
#include "tests/game/level/LevelTestScene.h"

namespace ninefold {
namespace {

using test::LevelTestScene;

// Counts its own calls to ApplyCircleStyle, so a test can tell "styled once" from "not styled" and
// "styled twice".
class CountedItem : public BaseLevelItem {
    NF_OBJECT(CountedItem, BaseLevelItem)

public:
    int styled = 0;
    void ApplyCircleStyle() override { ++styled; }
};

// Turns layers into names so that order and repeats can be compared and are readable in a failure.
// An empty reference in the list is not allowed, as each one is dereferenced.
std::vector<std::string> NamesOf(const std::vector<nf::Ref<nf::SceneObject>>& layers) {
    std::vector<std::string> names;
    for (const auto& layer : layers)
        names.push_back(layer->Name());
    return names;
}

// One chance setting with the inclusive range of items, out of 200, that may be visible.
struct ChanceCase {
    const char* what;
    float chance;
    bool byChance;
    int minShown;  // of 200 items
    int maxShown;
};

class ItemChance : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(ItemChance, DecidesPresenceOnceWhenTheLayerIsMade) {
    const ChanceCase& c = GetParam();
    LevelTestScene scene;
    auto layer = scene.LayerTemplate("Souls", 4);
    for (int i = 0; i < 200; ++i) {
        auto item = scene.world->CreateObject("Soul", layer)->AddComponent<CountedItem>();
        item->itemType = ItemType::EchoOfSoul;
        item->spawnAccordingToChance = c.byChance;
    }
    // The list is filled on the template, before the level copies it. The copy's list must then
    // point at the copy's own children, which the parent check below verifies.
    layer->GetComponent<Layer>()->FillLayerItemsList();
    auto level = scene.AddLevel(11, {layer});
    level->randomGenParameters =
        scene.world->GetAssets().Add("Chances", std::make_unique<ParametersOfRandomGenSO>());
    level->randomGenParameters->ecgoOfSoulChance = c.chance;
    // The opposite chance goes to platforms. If the wrong field were read, chance 0 would show all
    // 200 items and not none.
    level->randomGenParameters->platformChance = 1.0f - c.chance;  // another kind is not read
    scene.Start(11);

    auto made = scene.generator->CreatedLayers().First();
    int shown = 0;
    for (const auto& item : made->layerItems) {
        ASSERT_EQ(item->Owner().Parent().Get(), &made->Owner()) << "the copy's own items";
        // Items that lose the draw are switched off but stay in the list, so the loop still visits
        // all of them.
        shown += item->Owner().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(static_cast<CountedItem&>(*item).styled, 1) << "hidden items are styled too";
    }
    EXPECT_GE(shown, c.minShown);
    EXPECT_LE(shown, c.maxShown);
}

// The ranges allow for randomness. At 1.0 a draw of exactly one hides an item, hence 199 as the
// lower limit, while 1.5 is above any draw. At 0.5 about 100 are expected with a standard
// deviation near 7, so 70 to 130 is more than four deviations either way.
INSTANTIATE_TEST_SUITE_P(
    EdgeValues, ItemChance,
    ::testing::Values(ChanceCase{"zero_never", 0.0f, true, 0, 0},
                      ChanceCase{"negative_never", -0.5f, true, 0, 0},
                      ChanceCase{"one_all_but_a_draw_of_exactly_one", 1.0f, true, 199, 200},
                      ChanceCase{"above_one_always", 1.5f, true, 200, 200},
                      ChanceCase{"half_about_half", 0.5f, true, 70, 130},
                      ChanceCase{"not_by_chance_always", 0.0f, false, 200, 200}),
    [](const ::testing::TestParamInfo<ChanceCase>& info) { return info.param.what; });

TEST(LevelControllerSingleton, ChanceTestWithoutACurrentLevelWarnsAndShows) {
    LevelTestScene scene;
    // The scene steps without Start, so no level has been chosen when the chance is asked for.
    scene.world.Run(1);
    EXPECT_TRUE(scene.controller->ShowLevelItemObject(ItemType::Shell));
    EXPECT_TRUE(scene.world.log->Contains(nf::LogLevel::Warning, "currentLevel is NULL"));
}

TEST(ParametersOfRandomGenSO, EachKindReadsItsOwnChanceAndUnknownKindsAreCertain) {
    ParametersOfRandomGenSO chances;
    chances.platformChance = 0.1f;
    chances.organicObstacleChance = 0.2f;
    chances.nonorganicObstacleChance = 0.3f;
    chances.usefullObjectChance = 0.4f;
    chances.ecgoOfSoulChance = 0.5f;
    chances.shellChance = 0.6f;
    // The order of this array is the numbering of ItemType from 0 to 5. Six different values make
    // a swapped pair of fields visible, and 17 lies outside the known kinds.
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(chances.ChanceOf(static_cast<ItemType>(kind)), expected[kind]) << kind;
    EXPECT_EQ(chances.ChanceOf(static_cast<ItemType>(17)), 1.0f);
}

class LevelSOTest : public ::testing::Test {
protected:
    LevelSOTest() {
        for (const char* name : {"A", "B", "C", "D"})
            templates.push_back(world->CreateTemplate(name));
    }
    nf::test::TestWorld world;
    std::vector<nf::Ref<nf::SceneObject>> templates;
    LevelSO level;
};

TEST_F(LevelSOTest, AddingTheWorkingListToItselfDoublesIt) {
    level.layers = {templates[0], templates[1], templates[2]};
    level.InitializeLevel();
    // The list being extended is also the source, so only its original three entries may be read;
    // following it while it grows would not stop at six.
    level.AddLayers(level.GetLayers());
    EXPECT_EQ(NamesOf(level.GetLayers()), (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
}

TEST_F(LevelSOTest, RemoveLayersFromCutsOnlyInsideTheList) {
    level.layers = templates;
    // The four layers have indices 0 to 3, so 4 and -1 must change nothing, while 2 keeps the
    // layers at 0 and 1. InitializeLevel restores all four before each cut.
    for (int index : {4, -1, 2}) {
        level.InitializeLevel();
        level.RemoveLayersFrom(index);
        EXPECT_EQ(level.LayersCount(), index == 2 ? 2 : 4) << index;
    }
    LevelSO empty;
    empty.RemoveLayersFrom(0);
    EXPECT_EQ(empty.LayersCount(), 0);
}

TEST_F(LevelSOTest, GetLayerMakesTheWorkingListAndIsNoneOutOfRange) {
    level.layers = {templates[0], templates[1]};
    // InitializeLevel is not called first; asking for a layer has to fill the working list by
    // itself, as the count of 2 confirms.
    EXPECT_EQ(level.GetLayer(1), templates[1]);
    EXPECT_EQ(level.LayersCount(), 2);
    EXPECT_FALSE(level.GetLayer(2));
    EXPECT_FALSE(level.GetLayer(-1));
    EXPECT_FALSE(LevelSO().GetRandomLayer(*world)) << "no layer to draw from";
}

TEST_F(LevelSOTest, RandomizeShufflesOnlyTheAuthoredListAndOnlyWithRandomStructure) {
    level.layers = templates;
    // The working list is made before the shuffling, and the last check on it shows that later
    // shuffles of the authored list do not reach it.
    level.InitializeLevel();
    level.Randomize(*world);
    EXPECT_EQ(NamesOf(level.layers), (std::vector<std::string>{"A", "B", "C", "D"}));

    level.randomStructure = true;
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 200; ++i) {
        level.Randomize(*world);
        orders.insert(NamesOf(level.layers));
    }
    // Four layers have 4 * 3 * 2 * 1 = 24 orders. The list is not reset between rounds, so each
    // shuffle starts from the previous result.
    EXPECT_EQ(orders.size(), 24u) << "every order of four can come out";
    EXPECT_EQ(NamesOf(level.GetLayers()), (std::vector<std::string>{"A", "B", "C", "D"}));

    LevelSO pair;
    pair.randomStructure = true;
    pair.layers = {templates[0], templates[1]};
    int swapped = 0;
    for (int i = 0; i < 1000; ++i) {
        // Here the order is reset each round, so a swap is measured against the same start. A fair
        // shuffle swaps about 500 times in 1000, with a deviation near 16, so 400 and 600 leave a
        // wide margin.
        pair.layers = {templates[0], templates[1]};
        pair.Randomize(*world);
        swapped += pair.layers[0] == templates[1] ? 1 : 0;
    }
    EXPECT_GT(swapped, 400);
    EXPECT_LT(swapped, 600);
}

TEST(LevelListSO, TheFirstLevelOfAnIdWinsAndFarmLevelsComeFirst) {
    nf::test::TestWorld world;
    auto farm = world->GetAssets().Add("Farm", std::make_unique<LevelSO>());
    auto story = world->GetAssets().Add("Story", std::make_unique<LevelSO>());
    auto other = world->GetAssets().Add("Other", std::make_unique<LevelSO>());
    farm->id = 3;
    story->id = 3;
    other->id = 4;
    LevelListSO list;
    list.farmLevels = {farm};
    list.storyLevels = {story, other};
    // Farm and Story share id 3, so three levels give two entries, and the farm level keeps the id
    // because its list is read first.
    const auto& map = list.GetLevelDictionary();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(3), farm);
    EXPECT_EQ(map.at(4), other);
}

TEST(Layer, FillLayerItemsListListsDirectChildrenOnlyInChildOrder) {
    nf::test::TestWorld world;
    auto root = world->CreateTemplate("Layer");
    auto layer = root->AddComponent<Layer>();
    auto first = world->CreateObject("first", root)->AddComponent<CountedItem>();
    auto holder = world->CreateObject("holder", root);
    // This item is a grandchild of the layer and must not be listed; "holder" itself carries no
    // item and is skipped too.
    world->CreateObject("deep", holder)->AddComponent<CountedItem>();
    auto last = world->CreateObject("last", root)->AddComponent<CountedItem>();
    layer->FillLayerItemsList();
    ASSERT_EQ(layer->layerItems.size(), 2u);
    EXPECT_EQ(layer->layerItems[0], nf::Ref<BaseLevelItem>(first));
    EXPECT_EQ(layer->layerItems[1], nf::Ref<BaseLevelItem>(last));
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Info, "Заполняю массивы"));
}

TEST(AuthoredLevels, TheCatalogueHoldsEveryTunnelLevelAndEachStreamsToItsEnd) {
    nf::test::TestWorld world;
    nf::InstallEngine(*world);
    RegisterGameTypes(world->Types());
    auto catalogue = world->GetAssets().Load<LevelListSO>("LevelListSO");
    ASSERT_TRUE(catalogue);
    const auto& map = catalogue->GetLevelDictionary();
    std::set<int> ids;
    for (const auto& [id, level] : map)
        ids.insert(id);
    std::set<int> expected;
    // Circle 0 gives ids 11 and 12 and circle 8 gives 91 and 92: two levels for each of nine
    // circles, eighteen in all.
    for (int circle = 0; circle < 9; ++circle) {
        expected.insert(circle * 10 + 11);
        expected.insert(circle * 10 + 12);
    }
    EXPECT_EQ(ids, expected);

    auto trigger = world->GetAssets().LoadTemplate("LevelEndTrigger");
    ASSERT_TRUE(trigger);
    auto controller =
        world->CreateObject("LevelController")->AddComponent<LevelControllerSingleton>();
    controller->levelListSO = catalogue;
    // The manager asks for consent or starts the adverts at start-up, in the player's language.
    world->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    if (const auto services = world->GetAssets().LoadTemplate("Services"))
        world->Instantiate(*services);
    // The layers' items take the current circle's look from the game manager.
    world->CreateObject("GameManager")->AddComponent<GameManager>();
    auto observer = world->CreateObject("Observer");
    auto generator = world->CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
    generator->observableObject = observer;
    generator->teleportTriggerTemplate = trigger->GetComponent<LevelEndTeleportTrigger>();
    world.Run(1);
    // Two levels of the first circle and the last level of the ninth are streamed one after
    // another with the same generator, so leftovers of one run would show in the next.
    for (int id : {11, 12, 92}) {
        controller->currentLevelId = id;
        // The observer goes back to the origin because the previous level left it far along its
        // layers.
        observer->GetTransform().SetPosition({});
        controller->StartGenerate();
        // Moving the observer onto the first created layer each frame makes the generator
        // continue. The loop ends when the end trigger exists, or after 200 frames, in which case
        // the check below fails. It also needs StartGenerate to have dropped the previous level's
        // trigger, or it would not run at all.
        for (int frame = 0; frame < 200 && !generator->TeleportTrigger(); ++frame) {
            observer->GetTransform().SetPosition(
                generator->CreatedLayers().First()->GetTransform().Position());
            world.Run(1);
        }
        EXPECT_TRUE(generator->TeleportTrigger()) << id;
        EXPECT_GT(generator->CurrentLayerId(), 3) << id;
    }
    // The log is not cleared between levels, so this covers loading, start-up and all three runs.
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
    EXPECT_EQ(world.log->Count(nf::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace ninefold
