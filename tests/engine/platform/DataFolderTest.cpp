/*
 * Checks a folder-backed text store against a real temporary directory: whole-file writes and
 * reads, appended lines, refused names and the choice of the default root. The fixture puts the
 * store in a data subfolder, so a name that climbed out by one level would land where the test can
 * still look. A capturing log sink lets tests check what was logged as well as what came back. The
 * failed-write test changes limits of the whole process and has to put them back before it judges
 * the result.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/Log.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace nf {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() { log.AddSink(capture); }

    // Members are built in this order and destroyed in reverse: folder needs log and dir ready,
    // and the directory outlives everything that uses it.
    test::TempDir dir;
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    DataFolder folder{log, dir.File("data")};
};

TEST_F(DataFolderTest, WrittenTextReadsBackAndReplacesTheOldText) {
    EXPECT_FALSE(folder.Exists("save.json"));
    EXPECT_EQ(folder.ReadAllText("save.json"), std::nullopt);

    ASSERT_TRUE(folder.WriteAllText("save.json", "{\"circle\": 1}"));
    EXPECT_TRUE(folder.Exists("save.json"));
    EXPECT_EQ(folder.ReadAllText("save.json"), "{\"circle\": 1}");

    // The length is given because a bare literal would end at its first zero byte. 13 counts 4 + 1
    // + 4 + 1 + 2 bytes plus the literal's own terminator, so the text also ends in a zero byte.
    const std::string binary("zero\0byte \xD0\x9E", 13);
    ASSERT_TRUE(folder.WriteAllText("save.json", binary));
    EXPECT_EQ(folder.ReadAllText("save.json"), binary);
    ASSERT_TRUE(folder.WriteAllText("save.json", ""));
    EXPECT_EQ(folder.ReadAllText("save.json"), "");

    ASSERT_TRUE(folder.WriteAllText("outbox/events.txt", "line"));
    EXPECT_EQ(folder.ReadAllText("outbox/events.txt"), "line");
    EXPECT_EQ(folder.PathOf("outbox/events.txt"), dir.File("data/outbox/events.txt"));

    // Only the targets remain: no temporary files are left beside them.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 2);
    EXPECT_EQ(capture->Count(LogLevel::Error), 0);
}

TEST_F(DataFolderTest, NamesThatCouldReachOutsideTheFolderAreRefused) {
    ASSERT_TRUE(folder.WriteAllText("inside.txt", "x"));
    for (const std::string& name : std::vector<std::string>{
             "", "/etc/passwd", "../outside.txt", "a/../../outside.txt", "a/..", "..", "a\\b.txt",
             "a//b.txt", "./a.txt", std::string("a\0b", 3)}) {
        // Cleared for each name, so an earlier refusal cannot satisfy the log check below.
        capture->lines.clear();
        EXPECT_FALSE(folder.WriteAllText(name, "x")) << name;
        EXPECT_FALSE(folder.Exists(name)) << name;
        EXPECT_EQ(folder.ReadAllText(name), std::nullopt) << name;
        EXPECT_EQ(folder.PathOf(name), "") << name;
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "refusing")) << name;
    }
    // From inside data, both ../outside.txt and a/../../outside.txt would resolve to this path.
    EXPECT_FALSE(std::filesystem::exists(dir.File("outside.txt")));
}

TEST_F(DataFolderTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(folder.WriteAllText("save.json", "old contents"));

    // Cap the size of any file this process writes, so the new text cannot be written whole
    // (a cap holds even for a test run as root, unlike file permissions).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, so this has to come before the cap.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved;
    // Only the soft limit drops. The hard one stays, so the process may raise the limit again
    // without special rights. The 65536 bytes written below are far over 1024.
    capped.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    const bool written = folder.WriteAllText("save.json", std::string(64 * 1024, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, folder.PathOf("save.json")));
    EXPECT_EQ(folder.ReadAllText("save.json"), "old contents");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("data"))) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 1) << "the temporary file must be removed";
}

TEST_F(DataFolderTest, ReadingAFolderAsAFileIsALoggedFailure) {
    ASSERT_TRUE(folder.WriteAllText("saves/a.json", "{}"));
    EXPECT_FALSE(folder.Exists("saves"));
    EXPECT_EQ(folder.ReadAllText("saves"), std::nullopt);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "saves"));
}

struct RootCase {
    const char* override;
    const char* dataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class DefaultRootTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(DefaultRootTest, PicksTheFirstPlaceThatIsSet) {
    const RootCase& c = GetParam();
    test::ScopedEnv dataDir("NINEFOLD_DATA_DIR", c.dataDir);
    test::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    test::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::DefaultRoot(c.override), c.expected);
}

// Each case takes away the winner of the one before, and an empty value counts as not set. The
// first two places are used as given, while XDG_DATA_HOME gains /ninefold and HOME gains
// /.local/share/ninefold.
INSTANTIATE_TEST_SUITE_P(Environments, DefaultRootTest,
                         ::testing::Values(RootCase{"/given", "/env", "/xdg", "/home/u", "/given"},
                                           RootCase{"", "/env", "/xdg", "/home/u", "/env"},
                                           RootCase{"", "", "/xdg", "/home/u", "/xdg/ninefold"},
                                           RootCase{"", nullptr, nullptr, "/home/u",
                                                    "/home/u/.local/share/ninefold"}));

TEST_F(DataFolderTest, AppendedLinesReadBackWholeAndATornLastLineIsCutBeforeTheNext) {
    ASSERT_TRUE(folder.AppendLine("outbox.jsonl", "one"));
    ASSERT_TRUE(folder.AppendLine("outbox.jsonl", "two"));
    EXPECT_EQ(folder.ReadLines("outbox.jsonl"), (std::vector<std::string>{"one", "two"}));

    // A crash in the middle of the next append left half a line behind.
    ASSERT_TRUE(folder.WriteAllText("outbox.jsonl", "one\ntwo\nthr"));
    // No line break follows "thr", so reading leaves it out. The next append cuts those 3 bytes
    // before it writes, or the file would hold "thrfour" as one line.
    EXPECT_EQ(folder.ReadLines("outbox.jsonl"), (std::vector<std::string>{"one", "two"}));
    ASSERT_TRUE(folder.AppendLine("outbox.jsonl", "four"));
    EXPECT_EQ(folder.ReadAllText("outbox.jsonl"), "one\ntwo\nfour\n");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "torn line of 3 bytes"));

    // A file that is nothing but a torn line loses it whole.
    ASSERT_TRUE(folder.WriteAllText("torn.jsonl", "{\"id\": \"Sho"));
    ASSERT_TRUE(folder.AppendLine("torn.jsonl", "five"));
    EXPECT_EQ(folder.ReadAllText("torn.jsonl"), "five\n");
}

TEST_F(DataFolderTest, AppendingALineWithALineBreakOrToABadNameIsRefused) {
    EXPECT_FALSE(folder.AppendLine("outbox.jsonl", "one\ntwo"));
    EXPECT_FALSE(folder.AppendLine("outbox.jsonl", "one\r"));
    EXPECT_FALSE(folder.AppendLine("../outside.jsonl", "one"));
    EXPECT_FALSE(folder.Exists("outbox.jsonl"));
    EXPECT_TRUE(folder.ReadLines("missing.jsonl").empty());
    // One error for each refused append; asking for a missing file and reading its lines add none.
    EXPECT_EQ(capture->Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace nf
