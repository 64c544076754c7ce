/*
 * Covers the safe area records: loading them, looking them up by circle, counting craft materials
 * and writing everything to a file. The keeper loads the authored asset and holds on to it; the
 * record for a circle is then found through that asset. Material amounts live in the preferences
 * under a key built from the circle's name, while the record carries a copy that goes into the
 * saved file. Tests that need special records parse them from short JSON texts and put them into
 * an asset of their own.
 */
#include <gtest/gtest.h>

#include "game/core/RegisterGameTypes.h"
#include "game/safearea/SafeAreaDataKeeper.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// The keeper starts without records. A test either calls LoadData or assigns safeAreaDataSo itself
// before it relies on them.
class SafeAreaDataTest : public ::testing::Test {
protected:
    SafeAreaDataTest() {
        RegisterGameTypes(world->Types());
        keeper = world->CreateObject("GameManager")->AddComponent<SafeAreaDataKeeper>();
    }
    // Reads a record from the same text an authored file would hold.
    static SafeAreaData Record(const char* json) {
        SafeAreaData record;
        // Reading fields needs a context that can resolve references to objects. The records here
        // hold plain values, so answering null is enough.
        struct Context : nf::ReadContext {
            nf::Object* Resolve(const std::string&, nf::RefTarget) override { return nullptr; }
        } context;
        EXPECT_TRUE(
            nf::ReadFields(SafeAreaData::StaticType(), &record, nf::Json::parse(json), context))
            << context.Error();
        return record;
    }
    nf::Ref<SafeAreaDataSO> Asset(std::vector<SafeAreaData> records) {
        auto asset = std::make_unique<SafeAreaDataSO>();
        asset->safeAreaDatas = std::move(records);
        // The asset store takes ownership and the test keeps a reference. The name given here is
        // the one that turns up in the error about a missing circle.
        return world->GetAssets().Add("Records", std::move(asset));
    }

    TestWorld world;
    nf::Ref<SafeAreaDataKeeper> keeper;
};

TEST_F(SafeAreaDataTest, TheAuthoredRecordsCoverEveryCircleInOrderWithNothingOwned) {
    auto records = keeper->LoadData();
    ASSERT_TRUE(records);
    EXPECT_EQ(keeper->SafeAreaDataSo(), records);
    ASSERT_EQ(records->safeAreaDatas.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const auto circle = static_cast<CirclesOfHell>(i);
        SafeAreaData* record = records->GetSafeAreaData(circle);
        ASSERT_NE(record, nullptr);
        // Addresses are compared, not values: the lookup must hand out the stored record itself,
        // so that changes made through the pointer stay in the asset.
        EXPECT_EQ(record, &records->safeAreaDatas[i]) << "authored in circle order";
        EXPECT_EQ(record->CraftMaterialQuantity(), 0);
        EXPECT_NE(record->CurrentFarmTunnelId(), record->CurrentStoryTunnelId());
    }
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(SafeAreaDataTest, MaterialsLiveUnderTheirCirclesKeyAndIgnoreAmountsBelowOne) {
    auto records = keeper->LoadData();
    SafeAreaData& fifth = *records->GetSafeAreaData(CirclesOfHell::Fifth);
    // Neither 0 nor -3 may write anything, so the preferences must not even contain the key
    // afterwards.
    fifth.AddCraftMaterial(0);
    fifth.AddCraftMaterial(-3);
    EXPECT_TRUE(world->GetPrefs().Keys().empty());
    fifth.AddCraftMaterial(15);
    // The setter stores a whole value, so spending is read, subtract, write: 0 + 15 gives 15, and
    // 15 - 5 leaves 10 under the Fifth's key.
    fifth.CraftMaterialQuantity(fifth.CraftMaterialQuantity() - 5);
    EXPECT_EQ(world->GetPrefs().Keys(), std::vector<std::string>{"FifthCraftMaterialQuantity"});
    EXPECT_EQ(world->GetPrefs().GetInt("FifthCraftMaterialQuantity"), 10);
    EXPECT_EQ(records->GetSafeAreaData(CirclesOfHell::Fourth)->CraftMaterialQuantity(), 0);

    world->GetPrefs().SetInt("FifthCraftMaterialQuantity", 42);
    EXPECT_EQ(fifth.CraftMaterialQuantity(), 42) << "the store is the truth, read every time";
}

TEST_F(SafeAreaDataTest, TheFirstRecordOfACircleWinsAndAMissingCircleIsReportedOnce) {
    // Both records claim the Second, and their tunnel ids 1 and 2 tell which one answered. Lookup
    // goes by the circle in the record, not by position.
    auto asset = Asset({Record(R"({"circlesOfHell": "Second", "farmTunnelId": 1})"),
                        Record(R"({"circlesOfHell": "Second", "farmTunnelId": 2})")});
    EXPECT_EQ(asset->GetSafeAreaData(CirclesOfHell::Second)->CurrentFarmTunnelId(), 1);
    EXPECT_EQ(asset->GetSafeAreaData(CirclesOfHell::Ninth), nullptr);
    // The repeated miss returns null again but adds no second error.
    EXPECT_EQ(asset->GetSafeAreaData(CirclesOfHell::Ninth), nullptr);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error,
                                    "Records holds no safe area record for the circle Ninth"));
}

TEST_F(SafeAreaDataTest, SaveDataWritesOneLineOfCompactJsonInMemberOrder) {
    SafeAreaData first = Record(R"({"circlesOfHell": "First", "farmTunnelPortalIsOpen": true,
                                    "storyTunnelId": 3, "farmTunnelId": 4})");
    // The setter writes 20 both to the preferences and to the copy inside the record. The next
    // line changes the preferences alone, so the 20 in the expected file proves that the copy is
    // what gets saved.
    first.CraftMaterialQuantity(20);
    world->GetPrefs().SetInt("FirstCraftMaterialQuantity", 25);  // the mirror may lag behind
    SafeAreaData ninth = Record(R"({"safeZoneIsOpen": true, "circlesOfHell": "Ninth",
        "portalBetweenSafezonesBetweenSafezonesIsOpen": true, "storyTunnelPortalIsOpen": true,
        "storyTunnelId": -7, "farmTunnelId": 0})");
    // The list copies both records, so it has to be built after the changes above or the asset
    // would miss them.
    keeper->safeAreaDataSo = Asset({first, ninth});

    keeper->SaveData();

    // Circles are written as numbers, 0 for the First and 8 for the Ninth, although they were read
    // as names. Fields absent from the source text appear with false or 0, and no spaces or line
    // breaks are allowed.
    EXPECT_EQ(world->GetDataFolder().ReadAllText("safeAreaData.dat"),
              R"({"safeAreaDatas":[{"safeZoneIsOpen":false,"circlesOfHell":0,)"
              R"("portalBetweenSafezonesBetweenSafezonesIsOpen":false,"storyTunnelPortalIsOpen":)"
              R"(false,"farmTunnelPortalIsOpen":true,"storyTunnelId":3,"farmTunnelId":4,)"
              R"("craftMaterialQuantity":20},{"safeZoneIsOpen":true,"circlesOfHell":8,)"
              R"("portalBetweenSafezonesBetweenSafezonesIsOpen":true,"storyTunnelPortalIsOpen":)"
              R"(true,"farmTunnelPortalIsOpen":false,"storyTunnelId":-7,"farmTunnelId":0,)"
              R"("craftMaterialQuantity":0}]})");
}

TEST_F(SafeAreaDataTest, SaveDataReplacesAnEarlierFileAndNeedsLoadedRecords) {
    // Without loaded records the save must leave no file behind, not even an empty one, and must
    // say so in the log.
    keeper->SaveData();
    EXPECT_FALSE(world->GetDataFolder().Exists("safeAreaData.dat"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "safeAreaData.dat was not written"));

    ASSERT_TRUE(world->GetDataFolder().WriteAllText("safeAreaData.dat", "an older, longer file"));
    // An empty list is not the same as no records: it is written as a valid file. The text already
    // there is longer, so a write that did not cut the old content off would leave a tail.
    keeper->safeAreaDataSo = Asset({});
    keeper->SaveData();
    EXPECT_EQ(world->GetDataFolder().ReadAllText("safeAreaData.dat"), R"({"safeAreaDatas":[]})");
}

TEST(SafeAreaDataKeeper, AMissingAuthoredAssetLeavesTheKeeperEmptyAndIsLogged) {
    TestWorld world(nf::test::TestOptions(NINEFOLD_FIXTURES_DIR));
    RegisterGameTypes(world->Types());
    auto keeper = world->CreateObject("GameManager")->AddComponent<SafeAreaDataKeeper>();
    EXPECT_FALSE(keeper->LoadData());
    EXPECT_FALSE(keeper->SafeAreaDataSo());
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "DefaultSafeAreaData"));
}

}  // namespace
}  // namespace ninefold
