/*
 * Checks the data behind the skins: the authored list with its texts and pictures, the open flags
 * in the store, the bounds of a lookup and the three shell assets. These tests load the authored
 * assets. The last two instead write a faulty list into a folder of their own and point a world at
 * it, to see which faults refuse the list and which are just reported. In each case the game types
 * are registered before the first load, as the asset files name their type as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/TempDir.h"
#include "game/core/RegisterGameTypes.h"
#include "game/player/ListOfSkinsSO.h"
#include "game/player/PlayerDataSO.h"
#include "game/player/SkinsSO.h"
#include "game/presentation/LocalizationManager.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestOptions;
using nf::test::TestWorld;

class SkinList : public ::testing::Test {
protected:
    SkinList() { RegisterGameTypes(world->Types()); }
    TestWorld world;
};

TEST_F(SkinList, TheAuthoredListCoversEveryQuestGiverWithMatchingKeysInBothLanguages) {
    auto list = world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    ASSERT_TRUE(list);
    // Circle c's givers hand out skins c + 1 and c + 2; the Ninth circle reaches index 10.
    ASSERT_GE(list->Count(), ListOfSkinsSO::kMinimumSkins);
    auto localization = world->CreateObject("Localization")->AddComponent<LocalizationManager>();
    for (const char* lang : {"en", "ru"}) {
        localization->ChangeLanguage(lang);
        for (int k = 0; k < list->Count(); ++k) {
            const Skin& skin = list->Skins()[k];
            SCOPED_TRACE(skin.SkinName() + " in " + lang);
            // The quest board names skin k by "skin{k+1}name", the booth by skinName + "name".
            EXPECT_EQ(skin.SkinName(), "skin" + std::to_string(k + 1));
            ASSERT_TRUE(skin.SkinSprite());
            // A sprite that is not null can still be a placeholder, so both are checked.
            EXPECT_FALSE(skin.SkinSprite()->IsPlaceholder());
            for (const char* suffix : {"name", "desc"}) {
                const std::string key = skin.SkinName() + suffix;
                const std::string text = localization->GetTranslation(key);
                EXPECT_FALSE(text.empty());
                // A text equal to its own key counts as a missing translation.
                EXPECT_NE(text, key);
            }
        }
    }
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(SkinList, TheCharacterStartsInTheDefaultSkin) {
    auto list = world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    auto player = world->GetAssets().Load<PlayerDataSO>("PlayerDataSO");
    ASSERT_TRUE(list && player);
    // The character's data and the list each hold this picture, so a new default picture has to go
    // into both.
    EXPECT_EQ(player->PlayerSprite(), list->Skins()[ListOfSkinsSO::kDefaultSkin].SkinSprite());
}

TEST_F(SkinList, TheOpenFlagLivesInTheStoreUnderSkinPlusName) {
    auto list = world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    ASSERT_TRUE(list);
    // Index 3 has the skinName "skin4", and the store key puts "skin" before it: "skinskin4".
    Skin& skin = list->Skins()[3];
    nf::Prefs& prefs = world->GetPrefs();
    EXPECT_FALSE(skin.SkinIsOpen()) << "missing counts as locked";
    skin.SkinIsOpen(true);
    EXPECT_EQ(prefs.GetInt("skinskin4", -1), 1);
    EXPECT_TRUE(skin.SkinIsOpen());
    prefs.SetInt("skinskin4", 7);
    EXPECT_TRUE(skin.SkinIsOpen()) << "any value but 0 is open";
    skin.SkinIsOpen(false);
    // Locking writes a 0 and does not remove the key; a removed key would read as -1 here.
    EXPECT_EQ(prefs.GetInt("skinskin4", -1), 0);
    EXPECT_FALSE(skin.SkinIsOpen());
}

TEST_F(SkinList, IndicesOutsideTheListFindNoSkin) {
    auto list = world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    ASSERT_TRUE(list);
    EXPECT_NE(list->GetSkin(0), nullptr);
    EXPECT_NE(list->GetSkin(list->Count() - 1), nullptr);
    // Valid indices run from 0 to Count() - 1. Anything else gives a null pointer, which callers
    // must check for.
    EXPECT_EQ(list->GetSkin(-1), nullptr);
    EXPECT_EQ(list->GetSkin(list->Count()), nullptr);
}

TEST_F(SkinList, TheThreeShellsCarryTheirSkillsAndPictures) {
    struct Case {
        const char* asset;
        SkinType type;
    };
    for (const Case& c :
         {Case{"ShellMagnet", SkinType::magnet}, Case{"ShellKamikaze", SkinType::kamikaze},
          Case{"ShellSturdyBoy", SkinType::sturdyBoy}}) {
        SCOPED_TRACE(c.asset);
        auto shell = world->GetAssets().Load<SkinsSO>(c.asset);
        ASSERT_TRUE(shell);
        EXPECT_EQ(shell->skinType, c.type);
        ASSERT_TRUE(shell->Mainspraite());
        EXPECT_FALSE(shell->Mainspraite()->IsPlaceholder());
        // Just the sign is checked, so speed and time can be tuned without touching this test.
        EXPECT_GT(shell->FlySpeed(), 0);
        EXPECT_GT(shell->SkillTime(), 0);
    }
}

// An assets folder of its own holding one skin list.
class SkinListFolder {
public:
    explicit SkinListFolder(const char* json) {
        // The folder is made first because a file stream does not create missing directories. The
        // stream is a temporary, so the file is written and closed by the end of its statement,
        // before a world reads it.
        std::filesystem::create_directories(dir_.Path() / "data");
        std::ofstream(dir_.File("data/ListOfSkinsSO.json")) << json;
    }
    std::string Root() const { return dir_.Path().string(); }

private:
    nf::test::TempDir dir_;
};

TEST(SkinListAuthoring, AnEmptyListIsRefusedWithAnError) {
    SkinListFolder folder(R"({"type": "ListOfSkinsSO", "skins": []})");
    // The folder is declared before the world and so outlives it.
    TestWorld world(TestOptions(folder.Root()));
    RegisterGameTypes(world->Types());
    // An empty list gives no object at all, so whoever holds a loaded list can count on a skin at
    // index 0.
    EXPECT_FALSE(world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "holds no skins"));
}

TEST(SkinListAuthoring, AShortListLoadsButNamesWhatIsMissing) {
    // Several faults in one list: too few skins, a repeated name, an empty name and no pictures.
    // Each is logged with its index, yet the list loads. A repeated name matters because the open
    // flag is stored by name: two skins called "skin1" would share "skinskin1".
    SkinListFolder folder(R"({"type": "ListOfSkinsSO", "skins": [
        {"skinName": "skin1"}, {"skinName": "skin1"}, {"skinName": ""}]})");
    TestWorld world(TestOptions(folder.Root()));
    RegisterGameTypes(world->Types());
    auto list = world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "holds 3 skins"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "skins[1] repeats the skinName \"skin1\""));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "skins[2] has no skinName"));
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "skins[0] has no skinSprite"));
}

}  // namespace
}  // namespace ninefold
