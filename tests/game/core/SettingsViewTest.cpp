/*
 * Builds the settings screen with its localization and sound managers in a test world, works its
 * sliders, language switch and Back button, and checks what arrives in the preferences, the audio
 * sources and the labels. The constructor stores the language, creates both managers, places the
 * screen and runs one frame, so each test begins with a screen that has started. A test then acts
 * on one side, a widget or a manager, and reads the result on the other.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SettingsView.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundScene.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// The settings screen on a canvas of the reference size, over the two managers it talks to.
class SettingsViewTest : public ::testing::Test {
protected:
    SettingsViewTest() {
        test::PrepareWorld(*world);
        world->Service<nf::RenderSystem>().UseNone(1080, 1920);
        // Stored before the localization manager is created, so the tests begin in English
        // whatever the manager would pick without a stored language.
        world->GetPrefs().SetString("curInsLang", "en");
        localization = world->CreateObject("Localization")->AddComponent<LocalizationManager>();
        sound = test::PlaceSoundManager(*world);
        auto canvas = world->CreateObject("Menu");
        canvas->AddComponent<nf::Canvas>();
        auto screen = test::Place(*world, "SettingsView", canvas);
        // If the screen could not be placed, `view` stays empty instead of being read through a
        // null reference here.
        view = screen ? screen->GetComponent<SettingsView>() : nf::Ref<SettingsView>();
        world.Run(1);
    }
    nf::UiSystem& Ui() { return world->Service<nf::UiSystem>(); }
    std::string Text(const char* element) {
        const auto object = Ui().FindElement(element);
        return object ? object->GetComponent<nf::Label>()->text
                      : "(no " + std::string(element) + ")";
    }
    const nf::Sprite* SwitchPicture() {
        return view->switchLangBtn->Owner().GetComponent<nf::UiImage>()->sprite.Get();
    }
    // `at` throws on an index outside the list, so a screen with too few pictures fails the test
    // cleanly.
    const nf::Sprite* Picture(int index) { return view->switches.at(index).Get(); }

    TestWorld world;
    nf::Ref<LocalizationManager> localization;
    nf::Ref<SoundManager> sound;
    nf::Ref<SettingsView> view;
};

TEST_F(SettingsViewTest, AFirstStartShowsTheDefaultVolumesAndEnglish) {
    ASSERT_TRUE(view && view->musicVolume && view->effectsVolume && view->switchLangBtn);
    // The fixture stores no volume, so 0.55 is what the screen shows when the preferences hold
    // none.
    EXPECT_FLOAT_EQ(view->musicVolume->Value(), 0.55f);
    EXPECT_FLOAT_EQ(view->effectsVolume->Value(), 0.55f);
    // Index 1 stands for English and index 0 for Russian; the number and the picture on the button
    // must change together.
    EXPECT_EQ(view->curSwitch, 1);
    EXPECT_EQ(SwitchPicture(), Picture(1));
    EXPECT_EQ(Text("Title"), "Settings");
    EXPECT_EQ(Text("MusicCaption"), "Music");
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0);
}

TEST_F(SettingsViewTest, SlidersSetAndStoreTheVolumesHeldWithinOne) {
    view->musicVolume->maxValue = 1.5f;  // a slider that allows more than full volume
    // With the maximum raised to 1.5 the slider itself lets 1.2 through, so the 1.0 found below
    // shows a limit applied behind the slider.
    view->musicVolume->SetValue(1.2f);
    view->effectsVolume->SetValue(0.25f);
    EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat("musicVolKey"), 1.0f);
    EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat("sfxVolKey"), 0.25f);
    EXPECT_FLOAT_EQ(sound->BackgroundSource()->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->SfxSource()->Volume(), 0.25f);
}

TEST_F(SettingsViewTest, TappingTheSwitchTwiceGoesToRussianAndBack) {
    ASSERT_TRUE(Ui().Click("LanguageSwitch"));
    EXPECT_EQ(localization->CurrentLang(), "ru");
    EXPECT_EQ(view->curSwitch, 0);
    EXPECT_EQ(SwitchPicture(), Picture(0));
    EXPECT_EQ(Text("Title"), "Настройки");
    EXPECT_EQ(Text("BackCaption"), "Назад");

    ASSERT_TRUE(Ui().Click("LanguageSwitch"));
    EXPECT_EQ(localization->CurrentLang(), "en");
    EXPECT_EQ(world->GetPrefs().GetString("curInsLang"), "en");
    EXPECT_EQ(SwitchPicture(), Picture(1));
    EXPECT_EQ(Text("Title"), "Settings");
}

TEST_F(SettingsViewTest, TheSwitchFollowsALanguageChosenElsewhere) {
    // The change goes straight to the manager with no tap, so the screen can only learn of it from
    // the manager.
    localization->ChangeLanguage("ru");
    EXPECT_EQ(view->curSwitch, 0);
    EXPECT_EQ(SwitchPicture(), Picture(0));
}

TEST_F(SettingsViewTest, BackHidesTheScreenAndOpeningItAgainShowsTheStoredVolumes) {
    ASSERT_TRUE(Ui().Click("Back"));
    EXPECT_FALSE(view->Owner().ActiveSelf());
    // Changed while the screen is hidden; the slider must read 0.2 again when the screen is
    // activated.
    sound->SetMusicVolume(0.2f);
    view->Owner().SetActive(true);
    EXPECT_FLOAT_EQ(view->musicVolume->Value(), 0.2f);
    EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat("musicVolKey"), 0.2f) << "showing it stores nothing";
}

TEST_F(SettingsViewTest, ADestroyedScreenNoLongerListensForLanguageChanges) {
    const int listening = localization->OnLanguageChange.Count();
    world->Destroy(view->Owner());
    // Checked as well as the zero below: if nothing had ever subscribed, zero alone would pass
    // without proving that anything was removed.
    EXPECT_LT(localization->OnLanguageChange.Count(), listening);
    EXPECT_EQ(localization->OnLanguageChange.Count(), 0) << "the labels left with it";
    localization->ChangeLanguage("ru");
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace ninefold
