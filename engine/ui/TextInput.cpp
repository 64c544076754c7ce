/*
 * Edits a UTF-8 string at a caret kept as a byte offset, and draws both. Insert and Key move the
 * caret by whole characters along with each edit, then call Changed, which restarts the blink and
 * tells the listeners; SetText does so only when asked to notify. Focus is requested from
 * UiSystem, and the code here only reads focused_. Draw measures the text before the caret to
 * decide how far to scroll.
 */
#include "engine/ui/TextInput.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace nf {

namespace {

// Typed text without control characters (a pasted line break, a stray escape).
std::string Printable(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        // Bytes of multi-byte UTF-8 characters are 0x80 and above; without the cast they would be
        // negative where char is signed, and would be dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept.push_back(c);
    }
    return kept;
}

// The longest start of `text` of at most `count` characters.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    // Counts characters but cuts at a byte offset: for two characters of "éab" the offset goes
    // from 0 to 2 to 3.
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at < text.size(); ++i)
        at = Utf8Next(text, at);
    return text.substr(0, at);
}

}  // namespace

void TextInput::SetText(std::string_view text, bool notify) {
    std::string next = Printable(text);
    if (maxLength > 0)
        next = std::string(FirstCharacters(next, static_cast<std::size_t>(maxLength)));
    // Set before the comparison, so the caret goes to the end even when the text stays the same,
    // and before the move below empties next.
    caret_ = next.size();
    if (next == text_) return;
    text_ = std::move(next);
    if (notify) Changed();
}

void TextInput::Changed() {
    editedAt_ = GetWorld().GetTime().RealTime();
    textChanged_.Invoke(text_);
}

void TextInput::OnActivate() {
    GetWorld().Service<UiSystem>().Focus(this);
}

void TextInput::OnDisable() {
    UiControl::OnDisable();
    // Only the field that holds the focus clears it, so disabling another field does not interrupt
    // the typing.
    if (focused_) GetWorld().Service<UiSystem>().Focus(nullptr);
}

void TextInput::Insert(std::string_view typed) {
    const std::string printable = Printable(typed);
    std::string_view kept = printable;
    if (maxLength > 0) {
        const auto limit = static_cast<std::size_t>(maxLength);
        const std::size_t have = Utf8Length(text_);
        // With a limit of 5 and 3 characters present, at most 2 more are taken. A text already at
        // or over the limit takes none; the comparison keeps the unsigned subtraction from
        // wrapping round.
        kept = FirstCharacters(kept, have < limit ? limit - have : 0);
    }
    if (kept.empty()) return;
    text_.insert(caret_, kept);
    caret_ += kept.size();
    Changed();
}

void TextInput::Key(std::int32_t keycode) {
    switch (keycode) {
        case SDLK_BACKSPACE:
            if (caret_ > 0) {
                const std::size_t from = Utf8Previous(text_, caret_);
                text_.erase(from, caret_ - from);
                caret_ = from;
                Changed();
            }
            break;
        case SDLK_DELETE:
            if (caret_ < text_.size()) {
                text_.erase(caret_, Utf8Next(text_, caret_) - caret_);
                Changed();
            }
            break;
        case SDLK_LEFT:
            caret_ = Utf8Previous(text_, caret_);
            break;
        case SDLK_RIGHT:
            caret_ = Utf8Next(text_, caret_);
            break;
        case SDLK_HOME:
            caret_ = 0;
            break;
        case SDLK_END:
            caret_ = text_.size();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            GetWorld().Service<UiSystem>().Focus(nullptr);
            break;
        default:
            break;
    }
    // Caret moves restart the blink too, so the caret is visible right after each step.
    editedAt_ = GetWorld().GetTime().RealTime();
}

void TextInput::Draw(UiPainter& painter) {
    const UiPlacement& at = Placement();
    const PixelRect& rect = at.rect;
    const Vec2 unit = at.Unit();
    const int pixelSize = static_cast<int>(std::lround(fontSize * at.canvasScale));
    const bool showPlaceholder = text_.empty();
    const std::string& shown = showPlaceholder ? placeholder : text_;
    Fonts& fonts = painter.GetFonts();
    // A wrapping width of 0 turns wrapping off; long text scrolls sideways instead.
    block_.Layout(fonts, shown, pixelSize, false, 0);

    const float padding = fontSize * 0.5f * unit.x;
    const PixelRect inner{rect.x + padding, rect.y, std::max(rect.width - 2 * padding, 0.0f),
                          rect.height};
    // Scrolled so the caret stays in view when the text is wider than the field.
    const float caretX =
        showPlaceholder
            ? 0
            : fonts.Measure(std::string_view(text_).substr(0, caret_), pixelSize, false).x *
                  at.localScale.x;
    // With the caret 350 along and 300 of inner width, the text shifts left by 50 and the caret
    // lands on the inner right edge. While the caret fits, nothing scrolls.
    const float scroll = std::max(0.0f, caretX - inner.width);
    painter.Clip(rect);
    PixelRect textRect = inner;
    textRect.x -= scroll;
    textRect.width += scroll;
    block_.Draw(painter, textRect, HorizontalAlign::Left, VerticalAlign::Middle,
                Tint(showPlaceholder ? placeholderColor : textColor, at.tint), at.localScale);
    const double sinceEdit = GetWorld().GetTime().RealTime() - editedAt_;
    // Each second since the last edit starts with the caret shown for half of it: visible at 0.3
    // and 1.3, hidden at 0.7.
    if (focused_ && std::fmod(sinceEdit, 1.0) < 0.5) {
        const float height = block_.LineHeight() * at.localScale.y;
        const float width = std::max(2.0f, 3 * unit.x);
        painter.FillRect(
            {inner.x + caretX - scroll, rect.y + (rect.height - height) * 0.5f, width, height},
            Tint(caretColor, at.tint));
    }
    painter.Unclip();
}

}  // namespace nf
