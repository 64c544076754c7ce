/*
 * Opens the authored booth panel, taps its entries through the interface and compares what it
 * shows with the skin list, the stored choice and the character's sprite. Two states are kept
 * apart: the highlight, which lives in the open panel, and the index stored under
 * "currentCharacterSkin", which a successful ChangeSkin writes. Opening the panel reads the stored
 * index and the open flags again, so tests change either before an opening. A skin that is locked
 * or outside the list is refused both by a tap and by a direct call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterGameTypes.h"
#include "game/player/ChangeSkinView.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LocalizationManager.h"
#include "support/TestWorld.h"
#include "tests/game/presentation/SoundScene.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// The authored booth panel on a reference-sized screen, opened over a scene with translations.
class SkinBooth : public ::testing::Test {
protected:
    SkinBooth() {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        // A fixed screen size gives the entries definite rectangles, which Tap needs to find their
        // centres.
        world->Service<nf::RenderSystem>().UseNone(1080, 1920);
        world->CreateObject("Localization")->AddComponent<LocalizationManager>();
        list = world->GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    }
    // Makes the panel from its template, hidden as it is authored, and opens it, as the safe
    // area does.
    void Open() {
        auto panel = world->GetAssets().LoadTemplate("SkinBoothView");
        ASSERT_TRUE(panel);
        const nf::Ref<nf::SceneObject> copy = world->Instantiate(*panel);
        copy->SetActive(true);
        view = copy->GetComponent<ChangeSkinView>();
        ASSERT_TRUE(view);
        world.Run(1);
    }
    // Looks an entry up by its skin id, not by its place in the panel. ADD_FAILURE records the
    // failure without leaving the function, so a reference still has to be returned; the first
    // entry serves, and the panel must have one.
    SkinViewListItem& Entry(int skinId) {
        for (const auto& item : view->items) {
            if (item && item->SkinId() == skinId) return *item;
        }
        ADD_FAILURE() << "no entry for skin " << skinId;
        return *view->items.front();
    }
    bool Highlighted(int skinId) {
        const SkinViewListItem& entry = Entry(skinId);
        return entry.background->color == entry.selectedColor;
    }
    // A tap on the entry's centre, through the interface as a player's thumb.
    void Tap(const nf::Ref<nf::Button>& button) {
        auto& ui = world->Service<nf::UiSystem>();
        // The layout runs before the rectangle is read, so that the centre matches where the
        // button stands now. Press and release at one point make the tap, and the frame after it
        // lets the panel react.
        ui.Layout();
        const auto at = button->GetComponent<nf::UiRect>()->ScreenRect().Center();
        ui.PointerDown(at.x, at.y);
        ui.PointerUp(at.x, at.y);
        world.Run(1);
    }
    // -1 is no skin index, so an empty store can be told from a stored default look, which is 0.
    int StoredSkin() { return world->GetPrefs().GetInt("currentCharacterSkin", -1); }

    // Declared before the handles and therefore destroyed after them.
    TestWorld world;
    nf::Ref<ListOfSkinsSO> list;
    nf::Ref<ChangeSkinView> view;
};

TEST_F(SkinBooth, ThePanelListsEverySkinOnceWithItsPictureAndTexts) {
    Open();
    ASSERT_TRUE(list);
    ASSERT_EQ(static_cast<int>(view->items.size()), list->Count());
    // A set drops repeats: three entries with ids 0, 1 and 1 would leave two. Matching the list's
    // count in both entries and distinct ids rules out a skin shown twice.
    std::set<int> shown;
    for (const auto& item : view->items) {
        ASSERT_TRUE(item);
        shown.insert(item->SkinId());
        const Skin& skin = list->Skins()[item->SkinId()];
        EXPECT_EQ(item->skinPresentation->sprite, skin.SkinSprite());
        // The key is the skinName plus a suffix: the skin at index 3 is called "skin4", so its
        // name is looked up as "skin4name".
        EXPECT_EQ(item->nameLocalizer->labelTextKey, skin.SkinName() + "name");
        EXPECT_EQ(item->nameLocalizer->GetComponent<nf::Label>()->text,
                  LocalizationManager::Instance().GetTranslation(skin.SkinName() + "name"));
        EXPECT_EQ(item->descriptionLocalizer->labelTextKey, skin.SkinName() + "desc");
    }
    EXPECT_EQ(static_cast<int>(shown.size()), list->Count());
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(SkinBooth, LockedSkinsWearACoverAndTheDefaultLookNeverDoes) {
    list->Skins()[4].SkinIsOpen(true);
    Open();
    for (const auto& item : view->items) {
        SCOPED_TRACE(item->SkinId());
        // Skin 0 counts as open although its flag was never set; skin 4 is open through the flag
        // set above.
        const bool open = item->SkinId() == 0 || item->SkinId() == 4;
        EXPECT_EQ(item->cover->ActiveSelf(), !open);
    }
    // A quest opening a skin while the panel is closed shows when it opens again.
    view->SetViewActive(false);
    // Set while the panel is hidden, so the cover can be right only if showing the panel reads the
    // flags again.
    list->Skins()[7].SkinIsOpen(true);
    view->SetViewActive(true);
    EXPECT_FALSE(Entry(7).cover->ActiveSelf());
}

TEST_F(SkinBooth, ChoosingAnOpenSkinStoresItAndLeavingWithoutConfirmingKeepsTheOld) {
    list->Skins()[3].SkinIsOpen(true);
    Open();
    EXPECT_TRUE(Highlighted(0)) << "nothing stored: the default look";
    Tap(Entry(3).button);
    EXPECT_TRUE(Highlighted(3));
    EXPECT_FALSE(Highlighted(0));
    view->SetViewActive(false);
    EXPECT_EQ(StoredSkin(), -1) << "closing without confirming stores nothing";

    view->SetViewActive(true);
    EXPECT_TRUE(Highlighted(0)) << "reopening shows the stored choice again";
    // The entry has to be tapped again, because reopening dropped the unconfirmed highlight.
    // Confirming acts on the current highlight.
    Tap(Entry(3).button);
    Tap(view->confirmButton);
    EXPECT_EQ(StoredSkin(), 3);
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "confirm"));

    view->SetViewActive(false);
    view->SetViewActive(true);
    EXPECT_TRUE(Highlighted(3)) << "the booth opens on the stored skin";
    for (const auto& item : view->items) {
        if (item->SkinId() != 3) {
            EXPECT_FALSE(Highlighted(item->SkinId()));
        }
    }
}

TEST_F(SkinBooth, ConfirmingDressesTheCharacterOnTheSceneAtOnce) {
    test::UseStandInClips(*world);
    test::PlaceSoundManager(*world);
    world->CreateObject("GameManager")->AddComponent<GameManager>();
    const auto character = test::Place(*world, "Player");
    ASSERT_TRUE(character);
    list->Skins()[3].SkinIsOpen(true);
    Open();
    PlayerController& player = *character->GetComponent<PlayerController>();
    const auto Worn = [&] { return player.Spriterenderer().GetSprite(); };
    // Starting in skin 0 is required here, or the change to skin 3 below would prove nothing.
    ASSERT_EQ(Worn(), list->Skins()[0].SkinSprite());

    Tap(Entry(3).button);
    EXPECT_EQ(Worn(), list->Skins()[0].SkinSprite()) << "a highlight alone changes nothing";
    Tap(view->confirmButton);
    EXPECT_EQ(Worn(), list->Skins()[3].SkinSprite());
    // The sprite kept in the character's data has to change together with the one on the renderer.
    EXPECT_EQ(player.Character().m_PlayerSprite, list->Skins()[3].SkinSprite());
    // Called directly, past the buttons. Skin 6 was never opened, so the sprite of skin 3 has to
    // stay.
    view->ChangeSkin(6);
    EXPECT_EQ(Worn(), list->Skins()[3].SkinSprite()) << "a locked skin is not worn";
}

TEST_F(SkinBooth, LockedSkinsCanBeNeitherHighlightedNorWorn) {
    list->Skins()[2].SkinIsOpen(true);
    Open();
    Tap(Entry(2).button);
    Tap(Entry(5).button);
    EXPECT_TRUE(Highlighted(2)) << "a tap on a locked entry changes nothing";
    EXPECT_FALSE(Highlighted(5));
    // The direct call goes around the entry's own lock, so ChangeSkin has to check the flag
    // itself.
    view->ChangeSkin(5);
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "skin is closed"));
    EXPECT_EQ(StoredSkin(), -1);
    // The default look stays wearable although no quest ever opens it.
    world->GetPrefs().SetInt("currentCharacterSkin", 2);
    view->ChangeSkin(0);
    EXPECT_EQ(StoredSkin(), 0);
}

TEST_F(SkinBooth, ADamagedStoredIndexFallsBackToTheDefaultLook) {
    // One index below the list, the first one past its last index 10, and one far outside.
    for (int damaged : {-3, 11, 1000}) {
        SCOPED_TRACE(damaged);
        world->GetPrefs().SetInt("currentCharacterSkin", damaged);
        Open();
        EXPECT_EQ(view->currentSelectedSkinID, 0);
        EXPECT_TRUE(Highlighted(0));
        EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "is not in the skin list"));
        view->ChangeSkin(damaged);
        // The fallback to 0 concerns what the panel shows. The store keeps the damaged number
        // until a valid skin is chosen.
        EXPECT_EQ(StoredSkin(), damaged) << "a refused index stores nothing";
        EXPECT_TRUE(world.log->Contains(LogLevel::Error, "is not in the skin list"));
        // Each round needs a fresh panel, as the stored index is read on opening.
        world->Destroy(view->Owner());
    }
}

TEST_F(SkinBooth, AnEntryForASkinOutsideTheListIsHidden) {
    auto panel = world->GetAssets().LoadTemplate("SkinBoothView");
    ASSERT_TRUE(panel);
    auto copy = world->Instantiate(*panel);
    view = copy->GetComponent<ChangeSkinView>();
    // Changed while the copy is still inactive, so the panel meets the bad id when it is first
    // activated. Open would activate it too early.
    view->items[5]->skinId = 42;
    copy->SetActive(true);
    world.Run(1);
    EXPECT_FALSE(view->items[5]->Owner().ActiveSelf());
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "shows skin 42"));
    // The neighbouring entry is still tapped without a further error: the count stays at the one
    // for skin 42.
    Tap(view->items[6]->button);
    EXPECT_TRUE(world.log->Count(LogLevel::Error) == 1);
}

}  // namespace
}  // namespace ninefold
