/*
 * Exercises text from the font files up to an edited field. Fonts are measured and checked for
 * glyph coverage directly, while labels are run for whole frames on an offscreen target and judged
 * by their text block's render count and line list. The last test sends typed text and key presses
 * through the UI system to whichever field has the focus. Russian strings are used throughout, so
 * counting bytes in place of characters would show up as wrong results.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextInput.h"
#include "engine/ui/UiFixture.h"

namespace nf::test {
namespace {

using UiText = UiFixture;

const char* const kRussian = "Эхо демонических душ ведёт в Убежище";

TEST_F(UiText, RussianAndEnglishTextIsMeasuredAndEveryGlyphExistsInBothFaces) {
    Fonts& fonts = ui.GetFonts();
    for (const bool bold : {false, true}) {
        for (const char* text : {kRussian, "Echoes of demon souls", "Ёё Щщ Ъъ №"}) {
            const Vec2 size = fonts.Measure(text, 40, bold);
            EXPECT_GT(size.x, 100) << text;
            EXPECT_GT(size.y, 30) << text;
            EXPECT_TRUE(fonts.Covers(text, bold)) << text;
        }
    }
    EXPECT_FALSE(fonts.Covers("漢字", false)) << "the check can fail: DejaVu Sans has no CJK";
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

// Three frames and one direct Measure all need the missing face, yet one error is allowed, so the
// failure has to be remembered and not reported at each attempt. Text without a font measures zero
// wide and its block is never rendered.
TEST_F(UiText, AMissingFontIsReportedOnceAndTextIsLeftOut) {
    ui.GetFonts().SetFolder("/nowhere/fonts");
    ASSERT_TRUE(render.UseOffscreen(108, 192));
    auto label = MakeBox("Title", canvas, 0, 0, 1080, 200)->AddComponent<Label>();
    label->text = "Ninefold";
    world.Run(3);
    EXPECT_EQ(ui.GetFonts().Measure("Ninefold", 40, false).x, 0);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "/nowhere/fonts/DejaVuSans.ttf"));
    EXPECT_EQ(label->Block().RenderCount(), 0);
}

TEST_F(UiText, ALabelRendersItsGlyphsOnlyWhenItsTextSizeOrWidthChange) {
    ASSERT_TRUE(render.UseOffscreen(540, 960));
    auto object = MakeBox("Score", canvas, 0, 0, 1080, 200);
    auto label = object->AddComponent<Label>();
    label->text = "Score: 10";
    // Runs one frame and returns the running total, not the renders of that frame. An unchanged
    // number therefore means that the frame used the cached glyphs.
    const auto renders = [&] {
        world.Run(1);
        return label->Block().RenderCount();
    };
    EXPECT_EQ(renders(), 1);
    EXPECT_EQ(renders(), 1) << "the same text is drawn from the cache";
    label->color = {1, 0, 0, 1};
    label->SetEnabled(false);
    world.Run(1);
    label->SetEnabled(true);
    EXPECT_EQ(renders(), 1) << "colour and switching off and on cost nothing";
    label->text = "Score: 11";
    EXPECT_EQ(renders(), 2);
    label->fontSize = 72;
    EXPECT_EQ(renders(), 3);
    auto& rect = *object->GetComponent<UiRect>();
    rect.size.x = 1000;  // narrower, but still wider than the text: the same single line
    EXPECT_EQ(renders(), 3);
    // The longer text sets a line count to compare with; narrowing the rect to 600 must then give
    // more lines as well as one more render.
    label->text = kRussian;
    EXPECT_EQ(renders(), 4);
    const std::size_t lines = label->Block().Lines().size();
    rect.size.x = 600;  // now it breaks differently
    EXPECT_EQ(renders(), 5);
    EXPECT_GT(label->Block().Lines().size(), lines);
}

TEST_F(UiText, LongTextWrapsAtSpacesWithinItsRectAndCutsAWordTooLongForALine) {
    ASSERT_TRUE(render.UseOffscreen(540, 960));
    const std::string word = "Превысокомногорассмотрительствующий";
    auto label = MakeBox("Story", canvas, 0, 0, 500, 600)->AddComponent<Label>();
    // The two newlines leave an empty line between the sentence and the long word, and the loop
    // below uses it to tell the two parts apart.
    label->text = std::string(kRussian) + "\n\n" + word;
    world.Run(1);
    const auto& lines = label->Block().Lines();
    std::string before;
    std::string after;
    bool pastBreak = false;
    int pieces = 0;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 250) << line.text;  // 500 reference pixels on a half-size output
        if (line.text.empty()) {
            pastBreak = true;
        } else if (pastBreak) {
            // Pieces of the cut word are joined with nothing between them, while the sentence's
            // lines get back the space that each break took. Any lost or doubled character then
            // breaks the comparison with the source.
            after += line.text;
            ++pieces;
        } else {
            before += (before.empty() ? "" : " ") + line.text;
        }
    }
    // Without this, a word left whole on one line would also match the final comparison.
    EXPECT_GE(pieces, 2);
    EXPECT_EQ(before, kRussian) << "broken only at spaces, nothing lost";
    EXPECT_EQ(after, word) << "cut between characters, nothing lost";
}

TEST_F(UiText, ATextFieldTakesTypedCyrillicEditsByCharacterAndHonoursItsLimit) {
    auto object = MakeBox("Name", canvas, 100, 100, 600, 120);
    object->AddComponent<UiImage>();
    auto field = object->AddComponent<TextInput>();
    field->maxLength = 5;
    std::vector<std::string> changes;
    field->TextChanged().Add([&](const std::string& text) { changes.push_back(text); });

    ui.TextInput("ignored");  // nobody has the focus yet
    ASSERT_TRUE(ui.Click("Name"));
    EXPECT_TRUE(field->IsFocused());
    // The limit of 5 counts characters, though each of these letters takes two bytes in UTF-8.
    // Four letters go in, backspace removes one whole letter, "н" goes in without its newline, and
    // of "ище" just the "и" fits, which makes five.
    ui.TextInput("Дёма");
    ui.KeyDown('\b');  // SDLK_BACKSPACE is the ASCII backspace
    ui.TextInput("н\n");
    ui.TextInput("ище");  // only room for one more
    EXPECT_EQ(field->Text(), "Дёмни");
    // One report for each edit that changed the text. The input sent before the field had focus
    // leaves no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Дёма", "Дём", "Дёмн", "Дёмни"}));

    Tap(1000, 1800);  // elsewhere: the editing ends
    EXPECT_FALSE(field->IsFocused());
    ui.TextInput("!");
    EXPECT_EQ(field->Text(), "Дёмни");
}

}  // namespace
}  // namespace nf::test
