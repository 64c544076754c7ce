/*
 * Turns what a tester types and clicks into calls on the level controller and the progress store.
 * The toggle and the level id take effect as they change, whereas the two currency fields are read
 * only when their buttons are clicked. All typed numbers go through ParseWholeNumber, and text it
 * refuses changes nothing.
 */
#include "game/core/TestLevelUI.h"

#include <charconv>

#include "engine/core/Action.h"
#include "engine/core/World.h"
#include "game/level/LevelControllerSingleton.h"

namespace ninefold {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<std::int32_t> TestLevelUI::ParseWholeNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // A plus sign is a sign a tester may type; the parser below takes only the minus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5. A second plus needs no
        // test, since from_chars refuses it.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    // Reached by blank text and also by a lone "+", whose sign has just been removed.
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12x" yields 12 but stops at the x, so it is refused.
    // 2147483648 is refused through the error code, being one above the 32-bit maximum.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void TestLevelUI::OnStart() {
    // The id is kept because a lambda cannot be compared, so OnDestroy needs it to name the
    // listener to remove.
    if (toggle)
        toggleListener_ = toggle->Changed().Add([this](bool value) { ToggleChanged(value); });
    if (inputField) {
        inputListener_ = inputField->TextChanged().Add(
            [this](const std::string& text) { LevelIdChanged(text); });
    }
    if (echoOfSoulBtn)
        echoOfSoulBtn->Clicked().Add(nf::Action::Of<&TestLevelUI::SetEchoOfSoul>(*this));
    if (demonSoulAddBtn)
        demonSoulAddBtn->Clicked().Add(nf::Action::Of<&TestLevelUI::SetDemonSouls>(*this));
}

void TestLevelUI::OnDestroy() {
    // The controls may outlive the panel's behaviour: they must not call into it afterwards.
    if (toggle) toggle->Changed().Remove(toggleListener_);
    if (inputField) inputField->TextChanged().Remove(inputListener_);
}

void TestLevelUI::ToggleChanged(bool value) {
    LevelControllerSingleton::Instance().SetUseTestLevel(value);
}

void TestLevelUI::LevelIdChanged(const std::string& text) {
    // Half-typed text such as "-" is skipped, so the controller keeps the last id that could be
    // read.
    if (const auto id = ParseWholeNumber(text)) {
        LevelControllerSingleton::Instance().SetTestLevelId(*id);
    }
}

bool TestLevelUI::HasStore() const {
    if (!gameDataStorageSo) {
        GetWorld().GetLog().Error("TestLevelUI on \"{0}\" has no gameDataStorageSo",
                                  Owner().Name());
    }
    return static_cast<bool>(gameDataStorageSo);
}

void TestLevelUI::SetEchoOfSoul() {
    // The field is tested first, so a missing store is logged only when there is a field to read,
    // and then again at each click.
    if (!echoOfSoul || !HasStore()) return;
    if (const auto count = ParseWholeNumber(echoOfSoul->Text())) {
        gameDataStorageSo->SetEchoOfSoulCount(*count);
        // Logs the amount read back from the store, not the typed one, so the tester sees what it
        // now holds.
        GetWorld().GetLog().Info("{0}", gameDataStorageSo->EchoOfSoulQuantity());
    }
}

void TestLevelUI::SetDemonSouls() {
    if (!demonSouls || !HasStore()) return;
    if (const auto count = ParseWholeNumber(demonSouls->Text())) {
        // Passes the typed number itself, not a sum with the present count.
        gameDataStorageSo->SetDemonSoulsCount(*count);
        GetWorld().GetLog().Info("{0}", gameDataStorageSo->EchoesOfDemonSoulsQuantity());
    }
}

}  // namespace ninefold
