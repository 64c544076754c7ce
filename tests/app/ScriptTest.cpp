/*
 * Pins down what ParseScript, LoadScript and ParseCommandLine accept and how they word a refusal.
 * ParseScript works on text and reports through errorLine, where 0 means success and other values
 * count lines from 1. LoadScript works on a path and puts the file name and line in front of the
 * parser's message. Most refusals are tables of input and expected result, so a new case is one
 * more row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "engine/platform/TempDir.h"

namespace ninefold::app {
namespace {

using Kind = ScriptCommand::Kind;

// The 15 lines give 13 commands, as the comment and the blank line yield none. Wait, axis and tap
// appear in both of their forms, and the last line ends without a newline.
TEST(Script, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const Script script = ParseScript(
        "# climb a little\n"
        "\n"
        "wait 1.5\n"
        "wait 0.25 real\n"
        "axis -0.5   # lean left\n"
        "axis off\n"
        "press right\n"
        "release right\n"
        "tap 270 480\n"
        "tap @StartButton\n"
        "screenshot out/shot.png\n"
        "prefs prefs.json\n"
        "log\n"
        "climb 60\n"
        "quit");
    ASSERT_EQ(script.errorLine, 0) << script.error;
    const std::vector<Kind> kinds = {
        Kind::Wait,    Kind::Wait,     Kind::Axis,       Kind::AxisOff,    Kind::Press,
        Kind::Release, Kind::TapPoint, Kind::TapElement, Kind::Screenshot, Kind::Prefs,
        Kind::Log,     Kind::Climb,    Kind::Quit};
    // Stops the test on a mismatch, because the loop and the checks below index the commands
    // directly.
    ASSERT_EQ(script.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(script.commands[i].kind, kinds[i]);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(script.commands[0].seconds, 1.5);
    EXPECT_FALSE(script.commands[0].realTime);
    EXPECT_TRUE(script.commands[1].realTime);
    // The remark after the number on this line is dropped, not read as another argument.
    EXPECT_FLOAT_EQ(script.commands[2].value, -0.5f);
    EXPECT_EQ(script.commands[4].text, "right");
    EXPECT_FLOAT_EQ(script.commands[6].x, 270);
    EXPECT_FLOAT_EQ(script.commands[6].y, 480);
    // The @ selects the element form of tap and is not part of the stored name.
    EXPECT_EQ(script.commands[7].text, "StartButton");
    EXPECT_EQ(script.commands[8].text, "out/shot.png");
    // A climb keeps its duration in the same field as a wait.
    EXPECT_DOUBLE_EQ(script.commands[11].seconds, 60);
}

TEST(Script, MalformedLinesAreNamedByNumber) {
    // Each error is a fragment that the message must contain. The number rows refuse spellings
    // that C's strtod would take, such as "+1", "0x1p3" and "inf", as well as 1e999, which is too
    // large for a double.
    const struct {
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"wait 1\njump\n", 2, "unknown command \"jump\""},
        {"wait soon", 1, "wait needs a number of seconds"},
        {"wait -1", 1, "wait needs a number of seconds"},
        {"wait 1 fake", 1, "usage: wait SECONDS [real]"},
        {"axis 2", 1, "axis needs a value from -1 to 1"},
        {"axis", 1, "usage: axis"},
        {"\n\ntap 10", 3, "usage: tap"},
        {"tap -5 10", 1, "tap needs a point"},
        {"screenshot", 1, "usage: screenshot FILE"},
        {"log now", 1, "usage: log"},
        {"climb", 1, "usage: climb SECONDS"},
        {"climb high", 1, "climb needs a number of seconds"},
        {"wait +1", 1, "wait needs a number of seconds"},
        {"wait 0x1p3", 1, "wait needs a number of seconds"},
        {"axis 0X0", 1, "axis needs a value from -1 to 1"},
        {"wait inf", 1, "wait needs a number of seconds"},
        {"wait 1e999", 1, "wait needs a number of seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Script script = ParseScript(c.text);
        EXPECT_EQ(script.errorLine, c.line);
        EXPECT_NE(script.error.find(c.error), std::string::npos) << script.error;
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(Script, ANulByteIsNamedByLineAndColumnAndWrittenOut) {
    using namespace std::string_literals;
    // The text is a std::string built with the s suffix, since a plain C string would end at the
    // NUL. In "wait 1\0" the visible characters fill columns 1 to 6, which puts the NUL at column
    // 7. A new row must not put a digit from 0 to 7 right after \0, as it would join the octal
    // escape.
    const struct {
        std::string text;
        int line;
        const char* error;
    } cases[] = {
        {"wait 1\nwait 1\0\n"s, 2, "a NUL byte at column 7 of \"wait 1\\0\""},
        {"\0tap @Start"s, 1, "a NUL byte at column 1 of \"\\0tap @Start\""},
        {"screenshot a\0b.png"s, 1, "a NUL byte at column 13 of \"screenshot a\\0b.png\""},
    };
    for (const auto& c : cases) {
        const Script script = ParseScript(c.text);
        EXPECT_EQ(script.errorLine, c.line);
        EXPECT_EQ(script.error, c.error);
        // The message spells the byte as a backslash and a zero; a real NUL would cut it short
        // wherever it is printed as a C string.
        EXPECT_EQ(script.error.find('\0'), std::string::npos);
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(Script, AFileThatIsNoScriptIsRefusedByName) {
    nf::test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // LoadScript opens it.
    std::ofstream(dir.File("bad.txt"), std::ios::binary) << "wait 1\n\nhop\n";
    std::ofstream(dir.File("good.txt"), std::ios::binary) << "wait 1\nquit\n";
    const std::string folder = dir.Path().string();
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {folder, "the script " + folder + " is a folder, not a file"},
        {folder + "/none.txt", "cannot read the script " + folder + "/none.txt"},
        {folder + "/bad.txt", folder + "/bad.txt:3: unknown command \"hop\""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message from the previous case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(LoadScript(c.path, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const auto good = LoadScript(folder + "/good.txt", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->commands.size(), 2u);
}

TEST(CommandLine, ReadsFlagsAndRefusesBadOnes) {
    std::string error;
    const auto line =
        ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/x"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 120);
    EXPECT_EQ(line->dataDir, "/tmp/x");
    const auto backdrop = ParseCommandLine({"--scene", "backdrop", "--circle", "Ninth"}, error);
    ASSERT_TRUE(backdrop) << error;
    EXPECT_EQ(backdrop->scene, "backdrop");
    EXPECT_EQ(backdrop->circle, "Ninth");
    const auto climb =
        ParseCommandLine({"--scene", "climb", "--level", "21", "--seed", "7"}, error);
    ASSERT_TRUE(climb) << error;
    EXPECT_EQ(climb->level, 21);
    EXPECT_EQ(climb->seed, 7);
    const auto soak = ParseCommandLine({"--soak", "0.25", "--seed", "3"}, error);
    ASSERT_TRUE(soak) << error;
    // A quarter is exact in binary, so plain equality works here.
    EXPECT_EQ(soak->soakHours, 0.25);

    // Some rows are refused for their combination, not their value: --level 11 comes without the
    // climb scene, and --soak 1 comes together with --scene. Others lack a value, name something
    // unknown such as the circle "Tenth", or give a number out of range, such as 1e400, which no
    // double can hold.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--frames"},
                                                {"--frames", "ten"},
                                                {"--frames", "-3"},
                                                {"--fly"},
                                                {"--circle", "Tenth"},
                                                {"--scene", "backdrops"},
                                                {"--level", "11"},
                                                {"--scene", "climb", "--level", "x"},
                                                {"--seed", "-1"},
                                                {"--soak", "0"},
                                                {"--soak", "an hour"},
                                                {"--soak", "1e400"},
                                                {"--soak", "1", "--scene", "climb"}}) {
        EXPECT_FALSE(ParseCommandLine(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace ninefold::app
