#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/TextBlock.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiStyle.h"

namespace nf {

/// A one-line text field. A click gives it the keyboard focus (and opens the on-screen keyboard
/// where there is one); typed text arrives through UiSystem::TextInput and editing keys through
/// UiSystem::KeyDown, at a caret that blinks while it has the focus. Enter, a tap elsewhere or
/// deactivation ends the editing. Its background is the picture on its object; it draws the
/// text, or the placeholder while empty, and the caret.
class TextInput final : public UiControl {
    NF_OBJECT(TextInput, UiControl)

public:
    static void Reflect(TypeBuilder<TextInput>& type) {
        type.Field("text", &TextInput::text_)
            .Field("placeholder", &TextInput::placeholder)
            .Field("fontSize", &TextInput::fontSize)
            .Field("textColor", &TextInput::textColor)
            .Field("placeholderColor", &TextInput::placeholderColor)
            .Field("caretColor", &TextInput::caretColor)
            .Field("maxLength", &TextInput::maxLength);
    }

    std::string placeholder;                 ///< shown while the text is empty
    float fontSize = 40;                     ///< reference pixels
    Color textColor{1, 1, 1, 1};             ///< the text
    Color placeholderColor{1, 1, 1, 0.45f};  ///< the placeholder
    Color caretColor = UiStyle::kEmber;      ///< the caret
    int maxLength = 0;                       ///< most characters it takes; 0: no limit

    /// The text, UTF-8.
    const std::string& Text() const { return text_; }
    /// Replaces the text (cut to the maximum length) and puts the caret at its end; a change is
    /// reported to the listeners when `notify` is set.
    void SetText(std::string_view text, bool notify = true);
    /// The changed listeners; they get the new text.
    UiEvent<const std::string&>& TextChanged() { return textChanged_; }
    /// True while it has the keyboard focus.
    bool IsFocused() const { return focused_; }
    /// Byte offset of the caret in the text, always at a character boundary.
    std::size_t Caret() const { return caret_; }

protected:
    void OnActivate() override;
    void OnDisable() override;
    void Draw(UiPainter& painter) override;

private:
    friend class UiSystem;
    void Insert(std::string_view typed);
    void Key(std::int32_t keycode);
    void Changed();

    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
    double editedAt_ = 0;  // real time of the last edit or focus: the caret shows steadily then
    TextBlock block_;
    UiEvent<const std::string&> textChanged_;
};

}  // namespace nf
