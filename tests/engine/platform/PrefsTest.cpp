/*
 * Exercises a typed key-value store, kept in a database file with side logs next to it, through
 * reopening, sudden process death, full disks and damaged files. The fixture holds one optional
 * store, and Reopen closes it and opens the same path again, so a check after it sees what was
 * really kept. Tests that need resource limits, fewer rights or a violent end run the store in a
 * forked child: InChild hands back a text through a pipe, while KilledChild leaves only files for
 * the parent to open. PlayStep and AfterSteps are a matched pair, one changing a store and the
 * other predicting the outcome.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

namespace nf {
namespace {

// Reads the bytes unchanged, up to an end marked by the default-built iterator. A file that cannot
// be opened gives an empty string, so callers that care must check for existence themselves.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, closed at the end of the statement, so the bytes have been handed to
// the system by the time this returns.
void WriteFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The log of a child process, its lines kept for the child to describe.
struct ChildLog {
    ChildLog() { log.AddSink(capture); }
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
};

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { log.AddSink(capture); }

    // Closes the current store (if any) and opens the one at path again.
    Prefs& Reopen() {
        // The old store is destroyed here, so a reference from an earlier call must not be used
        // afterwards. The path is read on each call, which lets a test point it elsewhere first.
        prefs.reset();
        prefs.emplace(log, path);
        return *prefs;
    }

    // Finds the file a damaged store was moved to. The database's -wal and -shm companions may
    // carry the same prefix, so they are passed over; nothing is returned when no other name
    // matches.
    std::optional<std::filesystem::path> FindAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                return entry.path();
            }
        }
        return std::nullopt;
    }

    test::TempDir dir;
    std::string path = dir.File("prefs.db");
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    // Declared last so that it is destroyed first: the store closes while its log and its folder
    // still exist.
    std::optional<Prefs> prefs;
};

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveACloseAndReopen) {
    Prefs& first = Reopen();
    first.SetInt("coins", 1250);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    first.SetInt("lowest", -2147483647 - 1);
    first.SetFloat("volume", 0.1f);
    first.SetFloat("zero", 0.0f);
    // 0.0f == -0.0f holds, so a store that skips unchanged values by comparing floats with ==
    // would drop this write. The signbit check below catches that, and its default of 1.0f makes a
    // missing key fail too.
    first.SetFloat("zero", -0.0f);
    first.SetString("name", "Orpheus");
    first.SetString("empty", "");

    Prefs& second = Reopen();
    EXPECT_EQ(second.GetInt("coins"), 1250);
    EXPECT_EQ(second.GetInt("lowest"), -2147483647 - 1);
    EXPECT_EQ(second.GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::signbit(second.GetFloat("zero", 1.0f)));
    EXPECT_EQ(second.GetString("name"), "Orpheus");
    EXPECT_TRUE(second.HasKey("empty"));
    EXPECT_EQ(second.GetString("empty", "default"), "");
    // Keys come back sorted, not in the order they were set.
    EXPECT_EQ(second.Keys(),
              (std::vector<std::string>{"coins", "empty", "lowest", "name", "volume", "zero"}));
    EXPECT_EQ(capture->Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
    Prefs& store = Reopen();
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "none"), "none");
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndASetOfAnotherTypeReplacesIt) {
    Prefs& store = Reopen();
    store.SetInt("level", 3);
    // A read of the wrong type is not converted: the stored 3 does not come back as 3.0, the
    // caller's default does.
    EXPECT_EQ(store.GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("level", "x"), "x");

    store.SetString("level", "three");
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("level"), "three");

    store.SetFloat("level", 3.5f);
    Prefs& reopened = Reopen();
    EXPECT_EQ(reopened.GetFloat("level"), 3.5f);
    EXPECT_EQ(reopened.GetInt("level", -1), -1);
    EXPECT_EQ(reopened.GetString("level", "x"), "x");
}

TEST_F(PrefsTest, DeletionsSurviveAReopen) {
    Prefs& store = Reopen();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "three");
    store.DeleteKey("b");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("b"));

    Prefs& afterDelete = Reopen();
    EXPECT_EQ(afterDelete.Keys(), (std::vector<std::string>{"a", "c"}));
    afterDelete.DeleteAll();
    EXPECT_TRUE(afterDelete.Keys().empty());
    // Set after DeleteAll with no reopen between, so the deletion must not swallow a later change
    // when the file is read again.
    afterDelete.SetInt("after", 9);

    Prefs& afterDeleteAll = Reopen();
    EXPECT_EQ(afterDeleteAll.Keys(), (std::vector<std::string>{"after"}));
}

// The count a browser build watches to know when to copy the file to lasting storage: every
// write that reached the file, and nothing that changed nothing.
TEST_F(PrefsTest, SavedChangesCountsTheWritesThatReachedTheFile) {
    Prefs& store = Reopen();
    EXPECT_EQ(store.SavedChanges(), 0u);
    store.SetInt("a", 1);
    store.SetInt("a", 1);  // the same value: nothing is written
    store.SetString("b", "two");
    store.DeleteKey("never-set");
    store.DeleteKey("b");
    store.DeleteAll();
    store.DeleteAll();  // already empty
    // The four are the first set of a, the set of b, the deletion of b and the first DeleteAll,
    // which still had a to remove. The repeated set, the unknown key and the second DeleteAll add
    // nothing.
    EXPECT_EQ(store.SavedChanges(), 4u);
}

TEST_F(PrefsTest, KeysAndValuesWithQuotesSemicolonsAndUnicodeRoundTrip) {
    const std::vector<std::string> awkward = {
        "it's",
        "say \"hi\"",
        "a;b;c",
        "'); DROP TABLE prefs; --",
        "Орфей и Эвридика",
        "\xF0\x9F\x8E\xB5 note",
        std::string("nul\0inside", 10),
        "",
        std::string(100000, 'x'),
    };
    Prefs& store = Reopen();
    for (size_t i = 0; i < awkward.size(); ++i) {
        // Each string serves once as a key and once as the value of the key before it; the last of
        // the nine wraps around to the first. A key and value mixed up on the way would therefore
        // show.
        store.SetString(awkward[i], awkward[(i + 1) % awkward.size()]);
    }
    Prefs& reopened = Reopen();
    ASSERT_EQ(reopened.Keys().size(), awkward.size());
    for (size_t i = 0; i < awkward.size(); ++i) {
        EXPECT_EQ(reopened.GetString(awkward[i], "missing"), awkward[(i + 1) % awkward.size()])
            << "key #" << i;
    }
}

TEST_F(PrefsTest, ToJsonWritesEveryKeyWithItsValue) {
    Prefs& store = Reopen();
    store.SetInt("coins", 12);
    store.SetFloat("volume", 0.5f);
    store.SetString("lang", "ru");
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"coins", 12}, {"volume", 0.5}, {"lang", "ru"}}));
    // The comparison above would accept 12.0 for 12, since the JSON library compares numbers by
    // value, so the kinds are checked apart. 0.5 is exact in both float and double, which keeps
    // that comparison free of rounding.
    EXPECT_TRUE(store.ToJson()["coins"].is_number_integer());
    EXPECT_TRUE(store.ToJson()["volume"].is_number_float());
}

TEST_F(PrefsTest, ClosingFoldsTheWriteAheadLogIntoTheMainFile) {
    Reopen().SetString("kept", "yes");
    prefs->Flush();
    prefs.reset();
    std::error_code ec;
    // The log may be gone or may be left with no bytes; either way nothing is still waiting in it.
    EXPECT_EQ(
        std::filesystem::exists(path + "-wal", ec) ? std::filesystem::file_size(path + "-wal") : 0u,
        0u);

    // The main file alone must carry the value.
    const std::string copy = dir.File("copy.db");
    // Under a new name the copy has no companion files beside it, so nothing but the main file can
    // supply the value.
    std::filesystem::copy_file(path, copy);
    Prefs fromCopy(log, copy);
    EXPECT_EQ(fromCopy.GetString("kept"), "yes");
}

TEST_F(PrefsTest, ManyWritesWhileTheWorkerCheckpointsAllSurvive) {
    Prefs& store = Reopen();
    for (int i = 0; i < 3000; ++i) {
        store.SetInt("counter", i);
        store.SetString("key" + std::to_string(i % 50), std::to_string(i));
        if (i % 500 == 0) store.Flush();
    }
    Prefs& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("counter"), 2999);
    EXPECT_EQ(reopened.GetString("key49"), "2999");
    // key0 to key49 make 50, and counter is the 51st. The last i with i % 50 == 49 is 2999, which
    // is why key49 holds the same number as counter.
    EXPECT_EQ(reopened.Keys().size(), 51u);
    EXPECT_EQ(capture->Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, TheWorkerFoldsTheLogIntoTheMainFileWhileTheStoreIsOpen) {
    Prefs& store = Reopen();
    const auto mainFileSize = [&] { return std::filesystem::file_size(path); };
    const auto sizeAtOpen = mainFileSize();
    // 400 values of 100 bytes are 40000 bytes before any keys or bookkeeping, so the main file
    // must grow by at least that much once all of them are folded in.
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    store.Flush();
    // The worker runs on its own time; wait for it generously rather than for a set span.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mainFileSize() < sizeAtOpen + 40000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(mainFileSize(), sizeAtOpen + 40000);
}

TEST_F(PrefsTest, ASetThatReturnedSurvivesTheGameDyingWithoutClosing) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log childLog;
        // Allocated and never deleted, and _exit runs no destructors, so nothing gets a chance to
        // close the store. Only what the two sets had already handed to the system can reach the
        // parent.
        auto* store = new Prefs(childLog, path);
        store->SetString("last words", "saved");
        store->SetInt("score", 42);
        ::_exit(0);
    }
    int status = 0;
    // The child must be gone before the parent opens the same files.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Never closed, so its side log is still there.
    ASSERT_TRUE(std::filesystem::exists(path + "-sets-a"));

    Prefs& reopened = Reopen();
    EXPECT_EQ(reopened.GetString("last words"), "saved");
    EXPECT_EQ(reopened.GetInt("score"), 42);
}

TEST_F(PrefsTest, AnEmptyPathKeepsTheStoreInMemory) {
    Prefs store(log, "");
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "two");
    // An empty path is how a store shows that it lives in memory only.
    EXPECT_TRUE(store.Path().empty());
    EXPECT_EQ(capture->Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, AStoreThatCannotBeOpenedFallsBackToMemory) {
    // A folder cannot be made inside a plain file, whoever runs the test.
    WriteFile(dir.File("plain-file"), "not a folder");
    // Changed before Reopen, which opens whatever path holds at that moment.
    path = dir.File("plain-file/prefs.db");
    Prefs& store = Reopen();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, path));
    EXPECT_TRUE(store.Path().empty());
    store.SetInt("still", 1);
    EXPECT_EQ(store.GetInt("still"), 1);
}

// Runs the body in a child process (where limits and a dropped root may be set without touching
// the test runner) and hands back what it wrote, or nothing when the child could not set itself
// up. The child never returns into the test.
std::optional<std::string> InChild(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    // Fork copies only the calling thread, so a store open in the parent would arrive in the child
    // without its worker. The tests here close theirs first or have not opened one.
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string out = body();
        const ssize_t ignored = ::write(pipeEnds[1], out.data(), out.size());
        (void)ignored;
        ::_exit(out.empty() ? 77 : 0);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char chunk[256];
    // Read returns 0 only when no write end is left open, which is why the parent has just closed
    // its own. Reading comes before waiting, because a child blocked on a full pipe would never
    // exit.
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An empty text makes the child exit with 77, so failed setup and death by a signal both end
    // up here as no result.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// What a store opened in a child shows: whether it can save, two values and its error lines.
std::string Describe(Prefs& store, const CaptureLogSink& capture) {
    // The flag prints as 0 or 1. A missing key prints as the default, so a deleted name shows as
    // "name=" with nothing after it.
    return "canSave=" + std::to_string(store.CanSave()) +
           " coins=" + std::to_string(store.GetInt("coins")) + " name=" + store.GetString("name") +
           " errors=" + std::to_string(capture.Count(LogLevel::Error));
}

TEST_F(PrefsTest, AReadOnlyFolderIsReadAndItsChangesAreKeptInMemory) {
    Reopen().SetInt("coins", 1250);
    prefs->SetString("name", "Orpheus");
    prefs.reset();
    // The raw bytes, compared again at the end to show that the read-only file was not touched.
    const std::string before = ReadFile(path);
    namespace fs = std::filesystem;
    const auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(dir.Path(), anyWrite, fs::perm_options::remove);
    fs::permissions(path, anyWrite, fs::perm_options::remove);
    // In the child the group is dropped before the user, because a process that is no longer root
    // may not change its group. If that fails the body returns an empty text, and the test is
    // skipped.
    const auto seen = InChild([&] {
        // Root writes wherever it likes; an unprivileged user meets the folder as a player does.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string();
        ChildLog childLog;
        Prefs store(childLog.log, path);
        const std::string atOpen = Describe(store, *childLog.capture);
        for (int i = 0; i < 20; ++i)
            store.SetInt("coins", 1300 + i);
        store.DeleteKey("name");
        store.SetString("lang", "ru");
        return atOpen + " | " + Describe(store, *childLog.capture) +
               " lang=" + store.GetString("lang") + " path=" + store.Path();
    });
    // Done before the skip and the checks, either of which may end the test, so that files in the
    // folder can be removed again.
    fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::add);
    if (!seen) GTEST_SKIP() << "cannot run a child as an unprivileged user";
    // The player's progress shows, the store says it cannot save, and the failure is logged at
    // open and once more for the first unsaved change, not for every set.
    EXPECT_EQ(*seen,
              "canSave=0 coins=1250 name=Orpheus errors=1 | canSave=0 coins=1319 name= "
              "errors=2 lang=ru path=" +
                  path);
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(PrefsTest, AFullDiskAtOpenStillShowsTheStoredValues) {
    Reopen().SetInt("coins", 1250);
    prefs->SetString("name", "Orpheus");
    prefs.reset();
    const auto seen = InChild([&] {
        // No file may grow past its first byte: the shared-memory file and the log cannot grow.
        ::signal(SIGXFSZ, SIG_IGN);
        // The soft limit is 1 byte and the hard one unlimited. It is set before the store opens,
        // so opening itself meets the full disk, and it ends with the child.
        const rlimit limit{1, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string();
        ChildLog childLog;
        Prefs store(childLog.log, path);
        store.SetInt("coins", 1);
        return Describe(store, *childLog.capture);
    });
    ASSERT_TRUE(seen);
    // One error comes from the open and one from the first change that could not be saved. The new
    // coins value lives only in the child's memory, so the file still holds 1250 below.
    EXPECT_EQ(*seen, "canSave=0 coins=1 name=Orpheus errors=2");
    EXPECT_EQ(Reopen().GetInt("coins"), 1250);
}

TEST_F(PrefsTest, ADiskThatFillsInPlayKeepsChangesInMemoryAndSavesThemWhenThereIsRoomAgain) {
    const auto seen = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        ChildLog childLog;
        auto* store = new Prefs(childLog.log, path);
        store->SetString("name", "Orpheus");
        store->SetInt("consent", 1);
        const rlimit full{1, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return std::string();
        // Twenty failed sets and a failed deletion log one error between them. Each still takes
        // effect in memory, so coins reads 1000 + 19 = 1019.
        for (int i = 0; i < 20; ++i)
            store->SetInt("coins", 1000 + i);
        store->DeleteKey("consent");
        const std::string whileFull = Describe(*store, *childLog.capture);
        const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &room) != 0) return std::string();
        // This one change has to carry the earlier ones with it: coins and the deletion of consent
        // are not repeated, yet the reopened store must show both.
        store->SetString("lang", "ru");
        // Dies without closing: what reached the file is all there is.
        return whileFull + " | " + Describe(*store, *childLog.capture);
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen,
              "canSave=0 coins=1019 name=Orpheus errors=1 | canSave=1 coins=1019 name=Orpheus "
              "errors=1");
    Prefs& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("coins"), 1019);
    EXPECT_EQ(reopened.GetString("lang"), "ru");
    EXPECT_FALSE(reopened.HasKey("consent"));
}

TEST_F(PrefsTest, AWriteTheDiskCutShortLeavesNoTornChangeBeforeTheNextOnes) {
    const auto seen = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        ChildLog childLog;
        auto* store = new Prefs(childLog.log, path);
        store->SetString("name", "Orpheus");
        store->SetInt("coins", 1);
        // Room for ten more bytes: the next change is written in part, and the one after fails.
        const auto sideLog = std::filesystem::file_size(path + "-sets-a");
        // The limit is a file size, not an allowance: a side log of 200 bytes, say, could grow to
        // 210. The 300-character string below cannot fit in that.
        const rlimit tight{static_cast<rlim_t>(sideLog + 10), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) return std::string();
        store->SetString("lyre", std::string(300, 'l'));
        store->SetInt("coins", 2);
        const std::string whileFull = Describe(*store, *childLog.capture);
        const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &room) != 0) return std::string();
        store->SetInt("coins", 3);
        store->SetString("lang", "ru");
        // Dies without closing: the side log is all there is.
        return whileFull + " | " + Describe(*store, *childLog.capture);
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen,
              "canSave=0 coins=2 name=Orpheus errors=1 | canSave=1 coins=3 name=Orpheus errors=1");
    Prefs& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("coins"), 3);
    EXPECT_EQ(reopened.GetString("lyre"), std::string(300, 'l'));
    EXPECT_EQ(reopened.GetString("lang"), "ru");
    EXPECT_EQ(reopened.GetString("name"), "Orpheus");
    // Ten stray bytes left in the middle of the side log would stop playback there and lose the
    // changes after them, so the store must have removed them before writing on.
    EXPECT_FALSE(capture->Contains(LogLevel::Warning, "a write cut short"));
}

// A run of changes whose end state depends on their order: keys set, removed two steps later,
// set again as a string, and every key removed halfway. `pad` lengthens the strings.
void PlayStep(Prefs& store, int i, int half, const std::string& pad) {
    // Tested first, so the step at half only clears and does not do its usual work. From i = 0 the
    // steps set k0, k1 and k2, remove k1, set k4 to 4, replace it with "again 5" and set k6; then
    // the pattern repeats. Each deletion and each string thus hits a key set shortly before, and a
    // swapped order gives another end state.
    if (i == half) {
        store.DeleteAll();
    } else if (i % 7 == 3) {
        store.DeleteKey("k" + std::to_string(i - 2));
    } else if (i % 7 == 5) {
        store.SetString("k" + std::to_string(i - 1), "again " + std::to_string(i) + pad);
    } else {
        store.SetInt("k" + std::to_string(i), i);
    }
}

// What the first `steps` steps leave.
nlohmann::json AfterSteps(int steps, int half, const std::string& pad) {
    // Starts as an object so that zero steps give {} and not null; clear() keeps it one. The
    // branches must match PlayStep in condition and order, or the tests would compare against the
    // wrong state.
    auto json = nlohmann::json::object();
    for (int i = 0; i < steps; ++i) {
        if (i == half) {
            json.clear();
        } else if (i % 7 == 3) {
            json.erase("k" + std::to_string(i - 2));
        } else if (i % 7 == 5) {
            json["k" + std::to_string(i - 1)] = "again " + std::to_string(i) + pad;
        } else {
            json["k" + std::to_string(i)] = i;
        }
    }
    return json;
}

// Runs the body in a child that then kills itself with SIGKILL, as the system kills a game.
void KilledChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL cannot be caught, so no destructor, exit handler or buffered output gets a last
        // turn. A store the body leaves open is never closed.
        body();
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure the child died by that signal and not earlier, for instance by a crash inside the
    // body.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(PrefsTest, EverySetThatReturnedBeforeAKillIsThereInOrderAcrossTurnedOverSideLogs) {
    // Some 3 MB of changes: the side log turns over more than once while the worker catches up.
    constexpr int kSteps = 15000;
    // Every seventh step, from step 5 on, writes a string with this padding: 2143 of them at just
    // over 1000 bytes each make up the bulk of the data.
    const std::string pad(1000, 'p');
    KilledChild([&] {
        Log childLog;
        auto* store = new Prefs(childLog, path);
        for (int i = 0; i < kSteps; ++i) {
            PlayStep(*store, i, kSteps / 2, pad);
            // Pauses as between a game's frames, so the worker catches up and turns over.
            if (i % 1000 == 0) {
                store->Flush();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    });
    EXPECT_EQ(Reopen().ToJson(), AfterSteps(kSteps, kSteps / 2, pad));
    // The last sets came moments before the kill, too late for the worker.
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "played back"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 0);
    // Closing must leave no side logs, so the last Reopen can find the same state only in the
    // database file.
    prefs.reset();
    EXPECT_FALSE(std::filesystem::exists(path + "-sets-a"));
    EXPECT_FALSE(std::filesystem::exists(path + "-sets-b"));
    EXPECT_EQ(Reopen().ToJson(), AfterSteps(kSteps, kSteps / 2, pad));
}

struct SideLogDamage {
    // Shown in failure messages; test names may not contain its spaces, so the cases are named by
    // their index.
    const char* what;
    // Edits the side log's bytes in memory; the test writes them back. A plain function pointer,
    // so the lambdas may not capture anything.
    void (*apply)(std::string& bytes);
    // Whether every change is still whole after it.
    bool whole;
    // Whether it leaves bytes that are no whole change, which the open reports.
    bool torn;
};

class SideLogPlaybackTest : public PrefsTest,
                            public ::testing::WithParamInterface<SideLogDamage> {};

TEST_P(SideLogPlaybackTest, PlaysBackTheChangesInOrderUpToTheFirstDamagedOne) {
    constexpr int kSteps = 700;
    constexpr int kHalf = 350;
    // A file that has none of the changes: the side log must carry them all.
    Reopen();
    // Closed before the copy, so the copied file is complete, and before the fork, so the child
    // opens the path alone.
    prefs.reset();
    const std::string empty = dir.File("empty.db");
    std::filesystem::copy_file(path, empty);
    KilledChild([&] {
        Log childLog;
        auto* store = new Prefs(childLog, path);
        for (int i = 0; i < kSteps; ++i)
            PlayStep(*store, i, kHalf, "");
    });
    const std::string sideLog = path + "-sets-a";
    ASSERT_TRUE(std::filesystem::exists(sideLog));
    // The database's own log could still hold changes the worker had moved over. With these files
    // removed and the main file replaced by the empty copy, only the side log can bring changes
    // back.
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(path + suffix);
    std::filesystem::copy_file(empty, path, std::filesystem::copy_options::overwrite_existing);
    std::string bytes = ReadFile(sideLog);
    GetParam().apply(bytes);
    WriteFile(sideLog, bytes);

    const nlohmann::json played = Reopen().ToJson();
    int steps = -1;
    // Looks for the longest run of leading steps that explains the state. Finding none means that
    // a change was lost or reordered in the middle, not just cut off at the end.
    for (int n = kSteps; n >= 0 && steps < 0; --n) {
        if (AfterSteps(n, kHalf, "") == played) steps = n;
    }
    ASSERT_GE(steps, 0) << GetParam().what << ": no prefix of the changes leaves " << played;
    if (GetParam().whole) {
        EXPECT_EQ(steps, kSteps) << GetParam().what;
    } else {
        EXPECT_LT(steps, kSteps) << GetParam().what;
        // 700 / 3 is 233: a store that dropped the whole log because of one bad spot would fail
        // here.
        EXPECT_GT(steps, kSteps / 3) << GetParam().what;
    }
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "played back")) << GetParam().what;
    EXPECT_EQ(capture->Contains(LogLevel::Warning, "a write cut short"), GetParam().torn)
        << GetParam().what;
    EXPECT_EQ(capture->Count(LogLevel::Error), 0) << GetParam().what;

    // Played back into the file too: a second start finds the same without the side log.
    prefs.reset();
    EXPECT_FALSE(std::filesystem::exists(sideLog));
    EXPECT_EQ(Reopen().ToJson(), played) << GetParam().what;
}

// Garbage after the last change costs no change but is still reported. Cutting off 5 bytes spoils
// the last change. The flip alters a single bit in the middle, which must be noticed and must stop
// playback there. In the zeroed case the damage starts at two thirds, so at byte 6000 of a
// 9000-byte log.
INSTANTIATE_TEST_SUITE_P(
    SideLogs, SideLogPlaybackTest,
    ::testing::Values(
        SideLogDamage{"as it was", [](std::string&) {}, true, false},
        SideLogDamage{"garbage after the last change",
                      [](std::string& bytes) { bytes.append(37, static_cast<char>(0xA5)); }, true,
                      true},
        SideLogDamage{"the last change cut short",
                      [](std::string& bytes) { bytes.resize(bytes.size() - 5); }, false, true},
        SideLogDamage{"a byte flipped halfway",
                      [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x40; }, false, true},
        SideLogDamage{"its last third zeros, as a power cut leaves it",
                      [](std::string& bytes) {
                          std::fill(
                              bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 2 / 3),
                              bytes.end(), '\0');
                      },
                      false, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct Damage {
    const char* what;
    // Makes the damaged file at the path itself; nothing exists there before the call.
    void (*apply)(const std::string& path);
};

class DamagedPrefsTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefsTest, IsMovedAsideWithAnErrorAndAFreshStoreOpens) {
    GetParam().apply(path);
    // Taken after the damage, so the file set aside can be compared byte for byte with what the
    // open found.
    const std::string before = ReadFile(path);

    Prefs& store = Reopen();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, path)) << GetParam().what;
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "damaged")) << GetParam().what;
    // The fresh store is a file at the old path, not the in-memory fallback, whose path would be
    // empty.
    EXPECT_EQ(store.Path(), path);
    EXPECT_TRUE(store.Keys().empty());

    const auto aside = FindAside();
    ASSERT_TRUE(aside) << "the damaged file must be kept";
    EXPECT_EQ(ReadFile(aside->string()), before);

    store.SetInt("fresh", 1);
    // Drops the errors of the first open, so the count below covers only the second one, which
    // must find a sound file.
    capture->lines.clear();
    EXPECT_EQ(Reopen().GetInt("fresh"), 1);
    EXPECT_EQ(capture->Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefsTest,
    ::testing::Values(Damage{"garbage bytes",
                             [](const std::string& path) {
                                 std::string garbage;
                                 // The factor 37 is odd, so the low byte runs through all 256
                                 // values before it repeats: 11, 48, 85 and so on.
                                 for (int i = 0; i < 8192; ++i)
                                     garbage += static_cast<char>((i * 37 + 11) & 0xff);
                                 WriteFile(path, garbage);
                             }},
                      Damage{"a real database with its pages overwritten",
                             [](const std::string& path) {
                                 {
                                     // A log of its own keeps this setup out of the fixture's
                                     // capture. The inner scope closes the store before its file
                                     // is read below.
                                     Log quiet;
                                     Prefs store(quiet, path);
                                     for (int i = 0; i < 200; ++i)
                                         store.SetInt("key" + std::to_string(i), i);
                                 }
                                 std::string bytes = ReadFile(path);
                                 ASSERT_GE(bytes.size(), 4096u * 2);
                                 // The first 4096 bytes stay as they were, so the file still
                                 // begins like a database and the damage shows only further in.
                                 // The size check above makes sure there is something after them
                                 // to spoil.
                                 for (size_t i = 4096; i < bytes.size(); ++i)
                                     bytes[i] = static_cast<char>(0xA5);
                                 WriteFile(path, bytes);
                             }},
                      Damage{"another program's database",
                             [](const std::string& path) {
                                 {
                                     Log quiet;
                                     Prefs store(quiet, path);
                                     store.SetInt("x", 1);
                                 }
                                 std::string bytes = ReadFile(path);
                                 // Renaming our columns in the stored schema leaves a sound file of
                                 // some other shape.
                                 for (const std::string from : {"key TEXT", "value)"}) {
                                     const size_t at = bytes.find(from);
                                     ASSERT_NE(at, std::string::npos);
                                     // Only the first letter changes, giving "qey TEXT" and
                                     // "qalue)". The length stays the same, so nothing else in the
                                     // file moves and only the column names differ.
                                     bytes[at] = 'q';
                                 }
                                 WriteFile(path, bytes);
                             }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace nf
