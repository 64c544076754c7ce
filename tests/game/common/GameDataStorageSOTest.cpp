/*
 * Checks the game's saved progress: two currencies, the playable circle and the opened circles.
 * Calls go through the storage asset, and the results are read back both from it and from the
 * preferences under the literal key names, so a renamed key fails here even if the getters and
 * setters still agree with each other. Bad input is covered from both sides, as arguments that the
 * setters must ignore and as stored values that the getters must cope with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/common/GameDataStorageSO.h"
#include "game/core/RegisterGameTypes.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

class GameDataStorageSOTest : public ::testing::Test {
protected:
    // The types are registered before the load, which has to create a GameDataStorageSO from the
    // asset. Whether the load worked is asserted in the first test.
    GameDataStorageSOTest() {
        RegisterGameTypes(world->Types());
        storage = world->GetAssets().Load<GameDataStorageSO>("GameDataStorageSO");
    }
    nf::Prefs& Prefs() { return world->GetPrefs(); }

    // Declared before the storage reference, so it is built first and destroyed last.
    TestWorld world;
    nf::Ref<GameDataStorageSO> storage;
};

TEST_F(GameDataStorageSOTest, AFreshStoreHasNothingOwnedNothingChosenAndEveryCircleClosed) {
    ASSERT_TRUE(storage) << "the authored asset loads";
    EXPECT_EQ(storage->EchoOfSoulQuantity(), 0);
    EXPECT_EQ(storage->EchoesOfDemonSoulsQuantity(), 0);
    EXPECT_EQ(storage->CurrentPalyableCircleOfHellId(), -1);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(storage->CircleOfHellIsOpen(static_cast<CirclesOfHell>(i)));
    EXPECT_TRUE(Prefs().Keys().empty()) << "reading writes nothing";
}

// One currency as its preference key and pointers to its four methods, so that both currencies go
// through the same checks. A new currency needs just one more row in the table.
struct Currency {
    const char* key;
    int (GameDataStorageSO::*count)() const;
    void (GameDataStorageSO::*add)(int);
    void (GameDataStorageSO::*remove)(int);
    void (GameDataStorageSO::*set)(int);
};

const Currency kCurrencies[] = {
    {"EchoOfSoulQuantity", &GameDataStorageSO::EchoOfSoulQuantity,
     &GameDataStorageSO::AddEchoOfSoul, &GameDataStorageSO::RemoveEchoOfSoul,
     &GameDataStorageSO::SetEchoOfSoulCount},
    {"EchoesOfDemonSoulsQuantity", &GameDataStorageSO::EchoesOfDemonSoulsQuantity,
     &GameDataStorageSO::AddEchoesOfDemonSouls, &GameDataStorageSO::RemoveEchoesOfDemonSouls,
     &GameDataStorageSO::SetDemonSoulsCount},
};

// The steps share one stored count, so their order matters: nothing is stored, then 7, then 4
// after removing 3, then -2 and the values near the int maximum set directly.
TEST_F(GameDataStorageSOTest, EachCurrencyIgnoresAmountsBelowOneAndLivesUnderItsKey) {
    for (const auto& c : kCurrencies) {
        SCOPED_TRACE(c.key);
        GameDataStorageSO& s = *storage;
        (s.*c.add)(0);
        (s.*c.add)(-5);
        (s.*c.remove)(0);
        (s.*c.remove)(-5);
        EXPECT_FALSE(Prefs().HasKey(c.key)) << "an ignored amount writes nothing";

        (s.*c.add)(7);
        // The fallback of -100 cannot be mistaken for the expected 7, so a missing key fails
        // visibly.
        EXPECT_EQ(Prefs().GetInt(c.key, -100), 7);
        (s.*c.add)(-5);
        (s.*c.remove)(-5);
        EXPECT_EQ((s.*c.count)(), 7) << "a negative amount neither adds nor removes";
        (s.*c.remove)(3);
        EXPECT_EQ((s.*c.count)(), 4);

        (s.*c.set)(-2);
        EXPECT_EQ((s.*c.count)(), -2) << "the debug count is stored as it is";
        (s.*c.set)(std::numeric_limits<int>::max() - 1);
        (s.*c.add)(5);
        // The count stood one below the maximum, so adding 5 must stop at the maximum and not wrap
        // to a negative number.
        EXPECT_EQ((s.*c.count)(), std::numeric_limits<int>::max()) << "adding saturates";
    }
    // Setting -2 directly is silent too; the warning belongs to a removal that ends below zero, as
    // the next test shows.
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0);
}

// Removal is not held at zero: 4 - 10 is stored as -6, and the warning names the key and the new
// count.
TEST_F(GameDataStorageSOTest, RemovingMoreThanOwnedGoesIntoDebtWithAWarning) {
    for (const auto& c : kCurrencies) {
        SCOPED_TRACE(c.key);
        world.log->lines.clear();
        (storage.Get()->*c.set)(4);
        (storage.Get()->*c.remove)(10);
        EXPECT_EQ(Prefs().GetInt(c.key), -6);
        EXPECT_TRUE(
            world.log->Contains(LogLevel::Warning, std::string(c.key) + " went below zero: -6"));
    }
}

TEST_F(GameDataStorageSOTest, ThePlayableCircleAcceptsOnlyCircles) {
    struct Write {
        int value;
        int reads;
    };
    // Each row starts from what the previous one left. 9 and -1 still read 8, and 100 still reads
    // the 0 written just before it. Circles run from 0 to 8.
    const Write writes[] = {{8, 8}, {9, 8}, {-1, 8}, {0, 0}, {100, 0}, {4, 4}};
    for (const auto& w : writes) {
        storage->CurrentPalyableCircleOfHellId(w.value);
        EXPECT_EQ(storage->CurrentPalyableCircleOfHellId(), w.reads) << "after writing " << w.value;
        EXPECT_EQ(Prefs().GetInt("current_playable_circle"), w.reads);
    }
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0) << "an ignored write says nothing";
}

TEST_F(GameDataStorageSOTest, AStoredPlayableCircleOutsideTheCirclesReadsAsNoneWithAWarning) {
    // Written straight to the preferences, because the setter would ignore 12. The getter then
    // answers -1 but leaves the stored number alone.
    Prefs().SetInt("current_playable_circle", 12);
    EXPECT_EQ(storage->CurrentPalyableCircleOfHellId(), -1);
    EXPECT_TRUE(
        world.log->Contains(LogLevel::Warning, "current_playable_circle 12 is not a circle"));
    EXPECT_EQ(Prefs().GetInt("current_playable_circle"), 12) << "nothing stored is lost";
}

TEST_F(GameDataStorageSOTest, UnlockingACircleOpensThatCircleOnly) {
    storage->UblockCicrcelOfHell(CirclesOfHell::Third);
    EXPECT_EQ(Prefs().GetInt("ThirdIsOpen"), 1);
    // The whole key list is compared, so an unlock that also wrote a neighbouring circle or a
    // counter would fail.
    EXPECT_EQ(Prefs().Keys(), std::vector<std::string>{"ThirdIsOpen"});
    for (int i = 0; i < 9; ++i) {
        const auto circle = static_cast<CirclesOfHell>(i);
        EXPECT_EQ(storage->CircleOfHellIsOpen(circle), circle == CirclesOfHell::Third) << i;
    }
    Prefs().SetInt("NinthIsOpen", 5);
    EXPECT_TRUE(storage->CircleOfHellIsOpen(CirclesOfHell::Ninth)) << "any value but 0 is open";
}

}  // namespace
}  // namespace ninefold
