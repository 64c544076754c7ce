/*
 * Takes a pause menu from JSON text to working UI: registers the UI types, parses the text into a
 * template, instantiates it, then looks elements up by name. Authored fields are read back from
 * the live components, and two screen rectangles check the anchor arithmetic through nested
 * parents. Clicks on the button and on its caption then show that the copy reacts to input, and
 * the error log has to stay empty throughout.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTypes.h"

namespace nf::test {
namespace {

using UiTemplate = UiFixture;

TEST_F(UiTemplate, AnInterfaceAuthoredInJsonIsCopiedWithItsFieldsAndWorks) {
    // The "type" strings in the JSON name component types, so the types are registered before
    // anything is parsed.
    RegisterUiTypes(world->Types());
    const Json json = Json::parse(R"({
      "name": "PauseMenu",
      "components": [ { "type": "Canvas", "sortingOrder": 3 } ],
      "children": [
        { "name": "Panel",
          "components": [
            { "type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "size": [-80, 600], "offset": [0, -40] },
            { "type": "UiImage", "color": [0.055, 0.043, 0.063, 0.85], "cornerRadius": 24 } ],
          "children": [
            { "name": "Resume",
              "components": [
                { "type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                  "pivot": [0.5, 0], "size": [600, 160], "offset": [0, 40] },
                { "type": "UiImage" },
                { "type": "Button", "interactable": true, "pressedTint": [0.7, 0.7, 0.7, 1] } ],
              "children": [
                { "name": "Caption",
                  "components": [
                    { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                    { "type": "Label", "text": "Продолжить", "fontSize": 48, "bold": true,
                      "horizontalAlign": "Center", "verticalAlign": "Bottom" } ] } ] },
            { "name": "Music",
              "components": [
                { "type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                  "size": [600, 80], "offset": [0, 300] },
                { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.25 } ] },
            { "name": "Sound",
              "components": [
                { "type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                  "size": [200, 100], "offset": [40, -40] },
                { "type": "Toggle", "isOn": true } ] },
            { "name": "Nickname",
              "components": [
                { "type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                  "size": [500, 100], "offset": [-40, -40] },
                { "type": "TextInput", "placeholder": "Имя", "maxLength": 12 } ] }
          ] } ] })");
    const auto templ = world->GetAssets().ParseTemplate("PauseMenu", json, "PauseMenu.json");
    // Stops here on a failed parse, since the template is dereferenced next. The last log line is
    // printed as the reason, and the empty check keeps back() off an empty list.
    ASSERT_TRUE(templ) << (world.log->lines.empty() ? "" : world.log->lines.back().text);
    auto menu = world->Instantiate(*templ);

    const auto caption = ui.FindElement("Caption")->GetComponent<Label>();
    EXPECT_EQ(caption->text, "Продолжить");
    EXPECT_TRUE(caption->bold);
    EXPECT_EQ(caption->verticalAlign, VerticalAlign::Bottom);
    EXPECT_FLOAT_EQ(ui.FindElement("Music")->GetComponent<Slider>()->Value(), 0.25f);
    EXPECT_TRUE(ui.FindElement("Sound")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(ui.FindElement("Nickname")->GetComponent<TextInput>()->maxLength, 12);
    // Anchors count downwards, so y = 1 is the bottom edge. Width is the 1080 span between the
    // anchors plus -80, which gives 1000, centred by the pivot at x = 40. The bottom edge is 1920
    // - 40 = 1880, so a height of 600 puts the top at 1280.
    EXPECT_EQ(ui.FindElement("Panel")->GetComponent<UiRect>()->ScreenRect(),
              (PixelRect{40, 1280, 1000, 600}))
        << "at the bottom, 40 px in";
    // Measured from the panel, not the screen: its top centre is (540, 1280). Half of the width of
    // 600 to the left gives x = 240, and the offset of 40 gives y = 1320.
    EXPECT_EQ(ui.FindElement("Resume")->GetComponent<UiRect>()->ScreenRect(),
              (PixelRect{240, 1320, 600, 160}));

    int clicks = 0;
    ui.FindElement("Resume")->GetComponent<Button>()->Clicked().Add([&] { ++clicks; });
    EXPECT_TRUE(ui.Click("Resume"));
    // The caption has no click handler of its own; its click has to arrive at Resume, which is why
    // the count below is two.
    EXPECT_TRUE(ui.Click("Caption")) << "the caption lies inside the button";
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace nf::test
