/*
 * Turns a semicolon-separated text resource into a key-to-text table for one language. When the
 * manager is enabled, the language comes from the preferences, or from the device if none is
 * stored, and goes to ChangeLanguage, which stores it, loads the table and raises
 * OnLanguageChange. Loading may replace currentLang with the name of a fallback column, so
 * currentLang can differ from the requested language afterwards. GetTranslation reads only the
 * loaded table.
 */
#include "game/presentation/LocalizationManager.h"

#include <string_view>
#include <vector>

#include "engine/platform/Device.h"

namespace ninefold {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Empty pieces are kept: "a;;b" is three cells and "" is one empty cell.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // A separator at the very end makes start equal to the size, where substr still gives an
        // empty piece: "a;" becomes "a" and "".
        start = at + 1;
    }
}

// The last language column (from cell 1 on) named `lang`, or 0 when there is none.
std::size_t ColumnOf(const std::vector<std::string_view>& header, std::string_view lang) {
    std::size_t column = 0;
    for (std::size_t i = 1; i < header.size(); ++i) {
        if (header[i] == lang) column = i;
    }
    return column;
}

}  // namespace

void LocalizationManager::OnEnable() {
    SetCurrentLang();
    ChangeLanguage(currentLang);
}

void LocalizationManager::LoadTranslations() {
    // This runs the whole switch, so a reload also writes the preference and raises
    // OnLanguageChange.
    ChangeLanguage(currentLang);
}

void LocalizationManager::SetCurrentLang() {
    nf::Prefs& prefs = GetWorld().GetPrefs();
    currentLang = prefs.GetString(curLangPPKey, "");
    if (currentLang.empty()) {
        currentLang = nf::Device::SystemLanguage() == ruLang ? ruLang : enLang;
        prefs.SetString(curLangPPKey, currentLang);
    }
}

void LocalizationManager::ChangeLanguage(const std::string& lang) {
    const std::string wanted = lang;  // `lang` may be `currentLang` itself
    nf::Log& log = GetWorld().GetLog();
    const std::string& name = StaticType().Name();
    log.Info("{0} Changing language to: {1}", name, wanted);
    currentLang = wanted;
    GetWorld().GetPrefs().SetString(curLangPPKey, wanted);
    // The preference already holds the requested language; a fallback chosen during this call
    // changes only currentLang.
    LoadLanguageFile(wanted);
    log.Info("{0} Language changed to: {1}", name, currentLang);
    // Raised last because UIBase labels fetch their translation during the call and need the new
    // table.
    if (OnLanguageChange.Count() > 0) OnLanguageChange.Invoke();
}

void LocalizationManager::LoadLanguageFile(const std::string& lang) {
    nf::Log& log = GetWorld().GetLog();
    const auto text = GetWorld().GetAssets().LoadText(TRANSLATION_FILE_PATH);
    if (!text) {
        log.Error("There is no file in resources under path: {0}", TRANSLATION_FILE_PATH);
        return;
    }
    const std::vector<std::string_view> lines = Split(*text, '\n');
    // Reached only with the text in hand, so a missing file leaves the previous table in place.
    translations.clear();
    // Split returns at least one piece, so front() exists even for an empty file. Trim also
    // removes the carriage return of a CRLF line, which would otherwise stick to the last language
    // name and spoil its match.
    const std::vector<std::string_view> header = Split(Trim(lines.front()), ';');
    if (header.size() < 2) {
        log.Error(
            "The translation file {0} names no language in its header line; keys are shown "
            "as they are",
            TRANSLATION_FILE_PATH);
        return;
    }
    std::size_t column = ColumnOf(header, lang);
    if (column == 0) {
        // English is the language every key is written in first; without it, the first column.
        column = ColumnOf(header, enLang);
        if (column == 0) column = 1;
        // The warning below can still name the request, because lang refers to ChangeLanguage's
        // local copy and not to currentLang.
        currentLang = std::string(header[column]);
        log.Warning(
            "The translation file {0} has no column for language \"{1}\"; the \"{2}\" "
            "column is used",
            TRANSLATION_FILE_PATH, lang, currentLang);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = Split(Trim(lines[i]), ';');
        if (cells.front().empty()) {
            // The file and line let a translator find the line; the words before them are the
            // warning every build of the game has logged.
            log.Warning("Some key is empty, check file with translations (text/{0}.txt, line {1})",
                        TRANSLATION_FILE_PATH, i + 1);
            continue;
        }
        // With the header "key;en;ru", ru is column 2 and a line needs three cells: "play;Play"
        // has two and is skipped, while "play;Play;" passes and stores an empty text.
        if (cells.size() <= column) {
            log.Warning("Key {0} on line {1} has no \"{2}\" translation; the line is skipped",
                        cells.front(), i + 1, currentLang);
            continue;
        }
        // The views point into text, which ends with this call, so the table takes its own
        // strings. For a repeated key the later line wins.
        translations[std::string(cells.front())] = std::string(cells[column]);
    }
}

std::string LocalizationManager::GetTranslation(const std::string& key) const {
    if (const auto it = translations.find(key); it != translations.end()) return it->second;
    nf::Log& log = GetWorld().GetLog();
    log.Error("Localization in lang: {0} is missing key: {1}", currentLang, key);
    if (key.empty()) log.Error("Check empty keys, string != string.empty");
    return key;
}

}  // namespace ninefold
