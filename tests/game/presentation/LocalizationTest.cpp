/*
 * Builds small translation tables as files in a temporary assets folder, starts a
 * LocalizationManager in a world that reads them, and checks the looked-up texts, the chosen
 * language, the saved preference and the exact log lines. The fixture's Start creates folder and
 * world together and must run before the helpers that use the world. Labels are checked through
 * the manager's OnLanguageChange listeners, either with a counting label or with the two real
 * label kinds writing into an nf::Label. The last test leaves the fixture aside and reads the
 * default assets, so it checks real data rather than parsing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/Label.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/UIlocalizedTMP.h"
#include "game/presentation/UIlocalizedText.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::ScopedEnv;
using nf::test::TestOptions;
using nf::test::TestWorld;

// A label that counts what it receives, so a test sees every refresh.
class CountingLabel : public UIBase {
    NF_OBJECT(CountingLabel, UIBase)

public:
    int received = 0;
    std::string shown;

protected:
    // Records the text in the label itself, so a CountingLabel can be checked without an nf::Label
    // on its object.
    void ReceivedTranslation(const std::string& text) override {
        ++received;
        shown = text;
    }
};

// An assets folder of its own holding one translation file (or none).
class TransFolder {
public:
    explicit TransFolder(const char* contents) {
        // The subfolder must exist before the stream opens, because an ofstream creates a file but
        // not its directories. With null contents the folder is still made and stays without a
        // table.
        std::filesystem::create_directories(dir_.Path() / "text");
        // Binary mode keeps "\r\n" and "\n" byte for byte on each platform, which the line-end
        // cases depend on. The temporary stream closes at the end of the statement, so the file is
        // complete before a world reads it.
        if (contents) std::ofstream(dir_.File("text/Trans.txt"), std::ios::binary) << contents;
    }
    std::string Root() const { return dir_.Path().string(); }

private:
    nf::test::TempDir dir_;
};

class Localization : public ::testing::Test {
protected:
    // The manager of a world reading `contents` as "Trans", with `stored` as the saved choice.
    LocalizationManager& Start(const char* contents, const char* stored = "en") {
        // Calling Start again within a test replaces both folder and world, so references and
        // labels taken from the earlier world must not be used afterwards.
        folder_.emplace(contents);
        world_.emplace(TestOptions(folder_->Root()));
        // The choice is saved before the manager exists, since the manager picks its language
        // without waiting for a world step. A null `stored` leaves the preference unset, which
        // brings the system language into play.
        if (stored) (*world_)->GetPrefs().SetString("curInsLang", stored);
        return *(*world_)->CreateObject("Localization")->AddComponent<LocalizationManager>();
    }
    nf::World& Scene() { return **world_; }
    nf::CaptureLogSink& Log() { return *world_->log; }
    // A counting label on a new object, with its key set before its first enable.
    nf::Ref<CountingLabel> MakeLabel(const std::string& name, const std::string& key) {
        auto object = Scene().CreateObject(name);
        // On an active object the label would be enabled inside AddComponent, still with an empty
        // key. Switching the object off first makes the first refresh use the real key, so
        // `received` starts at exactly 1.
        object->SetActive(false);
        auto label = object->AddComponent<CountingLabel>();
        label->labelTextKey = key;
        object->SetActive(true);
        return label;
    }
    // Keeps the order of logging, so comparing with a whole list catches a missing, an extra and a
    // misplaced message alike.
    std::vector<std::string> Lines(LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& line : world_->log->lines) {
            if (line.level == level) lines.push_back(line.text);
        }
        return lines;
    }

    // Declared before world_ so that it is destroyed after it: the assets folder outlives the
    // world reading from it.
    std::optional<TransFolder> folder_;
    std::optional<TestWorld> world_;
};

// The first line for "title" has blanks around the whole line and a Russian cell " Ад"; both of
// its cells lose to the later line for the same key. "extra" has four cells under a header of
// three, and the fourth is ignored.
TEST_F(Localization, LinesAreTrimmedCellsAreNotAndTheLastOfARepeatedKeyWins) {
    auto& manager = Start(
        "key;en;ru\r\n"
        "  title;Hell; Ад  \r\n"
        "hint; mind the gap;осторожно\r\n"
        "title;Inferno;Преисподняя\r\n"
        "extra;A;Б;spare",
        "ru");
    EXPECT_EQ(manager.GetTranslation("title"), "Преисподняя");
    EXPECT_EQ(manager.GetTranslation("extra"), "Б");
    manager.ChangeLanguage("en");
    EXPECT_EQ(manager.GetTranslation("title"), "Inferno");
    EXPECT_EQ(manager.GetTranslation("hint"), " mind the gap") << "the blank after ';' stays";
    EXPECT_EQ(manager.CurrentLang(), "en");
    // The first pair comes from Start itself: choosing the initial language is logged like a later
    // change.
    EXPECT_EQ(Lines(LogLevel::Info),
              (std::vector<std::string>{"LocalizationManager Changing language to: ru",
                                        "LocalizationManager Language changed to: ru",
                                        "LocalizationManager Changing language to: en",
                                        "LocalizationManager Language changed to: en"}));
    // A repeated key and a surplus cell are accepted without a message.
    EXPECT_TRUE(Lines(LogLevel::Warning).empty());
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(Localization, EmptyKeysAreReportedAndShortLinesAreSkippedByName) {
    auto& manager = Start(
        "key;en;ru\n"
        "full;Full;Полный\n"
        "\n"
        ";orphan;сирота\n"
        "half;Half\n",
        "ru");
    EXPECT_EQ(manager.GetTranslation("full"), "Полный");
    // Just "full" survives: "half" has two cells, while Russian is the third column.
    EXPECT_EQ(manager.translations.size(), 1u);
    EXPECT_EQ(Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Some key is empty, check file with translations (text/Trans.txt, line 3)",
                  "Some key is empty, check file with translations (text/Trans.txt, line 4)",
                  "Key half on line 5 has no \"ru\" translation; the line is skipped",
                  "Some key is empty, check file with translations (text/Trans.txt, line 6)"}))
        << "the blank line, the keyless line, the short line, and the end after the last LF";
    // The table is read again for the new column. English is the second cell, which "half" does
    // have, so the line skipped before is now accepted.
    manager.ChangeLanguage("en");
    EXPECT_EQ(manager.GetTranslation("half"), "Half") << "long enough for the first column";
}

TEST_F(Localization, AMissingLanguageFallsBackToEnglishElseTheFirstColumn) {
    {
        // English stands second among the languages here, so getting "en" proves a search by name
        // and not simply the first column.
        auto& manager = Start("key;ru;en\ngreet;Привет;Hello", "de");
        EXPECT_EQ(manager.CurrentLang(), "en");
        EXPECT_EQ(manager.GetTranslation("greet"), "Hello");
        // The fallback does not overwrite a stored choice; "de" would apply again with a table
        // that has it.
        EXPECT_EQ(Scene().GetPrefs().GetString("curInsLang"), "de") << "the request is kept";
        EXPECT_TRUE(Log().Contains(LogLevel::Info, "Language changed to: en"));
    }
    {
        auto& manager = Start("key;ru;uk\ngreet;Привет;Привiт", "de");
        EXPECT_EQ(manager.CurrentLang(), "ru");
        EXPECT_EQ(manager.GetTranslation("greet"), "Привет");
    }
}

// The system language counts only where nothing is stored. A German system finds no column in this
// table and "C" names no language, so both end at English. With nothing stored, the language
// arrived at is written to the preferences.
TEST_F(Localization, TheStoredChoiceWinsThenTheSystemLanguageThenEnglish) {
    struct Case {
        const char* stored;
        const char* system;
        const char* expected;
    };
    const Case cases[] = {{"ru", "en_US.UTF-8", "ru"},
                          {"en", "ru_RU.UTF-8", "en"},
                          {nullptr, "ru_RU.UTF-8", "ru"},
                          {nullptr, "de_DE.UTF-8", "en"},
                          {nullptr, "C", "en"}};
    // LANGUAGE can take precedence over LANG, so a value from the machine running the test must
    // not reach the cases.
    ScopedEnv language("LANGUAGE", nullptr);
    for (const Case& c : cases) {
        // Set before Start, because the manager looks at the system language while it is being
        // created.
        ScopedEnv lang("LANG", c.system);
        auto& manager = Start("key;en;ru\nk;E;R", c.stored);
        EXPECT_EQ(manager.CurrentLang(), c.expected) << c.system;
        EXPECT_EQ(Scene().GetPrefs().GetString("curInsLang"), c.expected) << c.system;
    }
}

TEST_F(Localization, WithoutAUsableFileTheGameGoesOnShowingKeys) {
    // The three inputs are no file, an empty file, and a header with a single cell and thus no
    // language column. The cast gives the list one element type; a bare nullptr beside string
    // literals would not compile in this loop.
    for (const char* contents : {static_cast<const char*>(nullptr), "", "just one cell\nk;v"}) {
        auto& manager = Start(contents);
        auto label = Scene().CreateObject("Title");
        auto text = label->AddComponent<nf::Label>();
        auto localized = label->AddComponent<UIlocalizedText>();
        // A failed lookup yields the key itself, so the label shows something traceable instead of
        // nothing.
        localized->SetKey("settings_title");
        EXPECT_EQ(text->text, "settings_title");
        EXPECT_TRUE(Log().Contains(LogLevel::Error, contents ? "names no language in its header"
                                                             : "There is no file in resources "
                                                               "under path: Trans"));
        EXPECT_TRUE(Log().Contains(LogLevel::Error,
                                   "Localization in lang: en is missing key: settings_title"));
        // Changing language without a usable table must leave the key on display, not clear it.
        manager.ChangeLanguage("ru");
        EXPECT_EQ(text->text, "settings_title");
    }
}

// The ordinary missing-key message ends in nothing after its colon when the key is empty, so a
// second message spells the problem out.
TEST_F(Localization, AnEmptyKeyIsReportedTwice) {
    auto& manager = Start("key;en;ru\nk;E;R");
    EXPECT_EQ(manager.GetTranslation(""), "");
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{"Localization in lang: en is missing key: ",
                                        "Check empty keys, string != string.empty"}));
}

TEST_F(Localization, ALabelRefreshesOncePerChangeAndOnlyWhileEnabled) {
    auto& manager = Start("key;en;ru\nk;Ember;Уголь");
    auto label = MakeLabel("Label", "k");
    EXPECT_EQ(label->received, 1);
    EXPECT_EQ(label->shown, "Ember");

    manager.ChangeLanguage("ru");
    EXPECT_EQ(label->received, 2);
    EXPECT_EQ(label->shown, "Уголь");

    label->Owner().SetActive(false);
    manager.ChangeLanguage("en");
    EXPECT_EQ(label->received, 2) << "a hidden label is not called";
    // Enabling fetches the text anew, so the label catches up with the change to English it missed
    // while hidden.
    label->Owner().SetActive(true);
    EXPECT_EQ(label->received, 3);
    EXPECT_EQ(label->shown, "Ember");
    manager.ChangeLanguage("ru");
    // A listener left over from the first enable would make this 5.
    EXPECT_EQ(label->received, 4) << "one listener after enabling again, not two";
    EXPECT_EQ(manager.OnLanguageChange.Count(), 1);
}

TEST_F(Localization, ADestroyedLabelLeavesTheListeners) {
    auto& manager = Start("key;en;ru\nk;Ember;Уголь");
    auto kept = MakeLabel("Kept", "k");
    auto gone = MakeLabel("Gone", "k");
    EXPECT_EQ(manager.OnLanguageChange.Count(), 2);
    Scene().Destroy(gone->Owner());
    // The listener is gone as soon as Destroy returns, before a world step has run.
    EXPECT_EQ(manager.OnLanguageChange.Count(), 1);
    manager.ChangeLanguage("ru");
    world_->Run(1);
    EXPECT_EQ(kept->received, 2);
}

TEST_F(Localization, BothLabelKindsDriveTheLabelOnTheirObject) {
    auto& manager = Start("key;en;ru\nk;Ember;Уголь");
    auto plain = Scene().CreateObject("Plain");
    auto plainText = plain->AddComponent<nf::Label>();
    // Here the key is set on an enabled component, unlike in MakeLabel, and must take effect at
    // once.
    plain->AddComponent<UIlocalizedText>()->SetKey("k");
    auto rich = Scene().CreateObject("Rich");
    auto richText = rich->AddComponent<nf::Label>();
    rich->AddComponent<UIlocalizedTMP>()->SetKey("k");
    EXPECT_EQ(plainText->text, "Ember");
    EXPECT_EQ(richText->text, "Ember");
    manager.ChangeLanguage("ru");
    EXPECT_EQ(plainText->text, "Уголь");
    EXPECT_EQ(richText->text, "Уголь");

    Scene().CreateObject("Bare")->AddComponent<UIlocalizedText>()->SetKey("k");
    manager.ChangeLanguage("en");
    int reports = 0;
    // The expected text has an empty key because the report is made while the component is being
    // added, before SetKey passes "k".
    for (const auto& line : Log().lines)
        reports += line.text == "UIlocalizedText on \"Bare\" has no Label to show the key \"\"";
    EXPECT_EQ(reports, 1) << "a label without Label is reported once";
}

// The shipped table: every line holds a key, English and Russian, and the keys the screens and
// quests use are all there.
TEST(TranslationResource, HoldsEveryKeyOfTheScreensInBothLanguages) {
    TestWorld world;
    world->GetPrefs().SetString("curInsLang", "en");
    auto& manager = *world->CreateObject("Localization")->AddComponent<LocalizationManager>();
    // A copy is needed: `translations` holds one language at a time, and ChangeLanguage refills
    // it.
    const auto english = manager.translations;
    manager.ChangeLanguage("ru");
    const auto russian = manager.translations;
    // A line too short for a column is logged as a warning, so zero after both loads means no line
    // lacks a language.
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
    EXPECT_EQ(english.size(), russian.size());
    for (const char* key : {"menu_start",
                            "menu_new_game",
                            "menu_new_game_confirm",
                            "menu_settings",
                            "yes",
                            "no",
                            "game_pause",
                            "pause_title",
                            "pause_resume",
                            "pause_restart",
                            "pause_menu",
                            "settings_title",
                            "settings_music",
                            "settings_sfx",
                            "settings_language",
                            "settings_back",
                            "settings_consent",
                            "lang_en",
                            "lang_ru",
                            "questionnaire_title",
                            "questionnaire_menu",
                            "quest_destroyer",
                            "quest_collector",
                            "quest_wanderer"}) {
        // The count is tested first because at() throws on an absent key, which would end the loop
        // before the remaining keys are checked.
        EXPECT_FALSE(english.count(key) == 0 || english.at(key).empty()) << key;
        EXPECT_FALSE(russian.count(key) == 0 || russian.at(key).empty()) << key;
    }
}

}  // namespace
}  // namespace ninefold
