#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define NF_PREFS_THREADS 0
#else
#define NF_PREFS_THREADS 1
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace nf {

namespace {

// Each commit appends a page or a few to the write-ahead log; past this many pages the connection
// that writes folds the log back into the main file so it stays small.
constexpr int kCheckpointPages = 256;

// A busy lock can only come from our own other connection, which holds its locks for moments;
// waiting that long is better than losing a write.
constexpr int kBusyTimeoutMs = 100;

// The side logs a store keeps next to its file. The game appends to one; once it has grown long
// the worker hands the game the other, fresh, and removes the first when all of it
// is in the file. Two names are enough because the worker only turns over once the older one
// is gone.
constexpr std::array<const char*, 2> kSideLogSuffixes = {"-sets-a", "-sets-b"};

// The statements that write one change: a key set, a key removed, every key removed.
constexpr std::array<const char*, 3> kChangeSql = {
    "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs"};

// Runs a statement that yields one text row (pragmas) and hands back that row's first column.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// A path as the file name of an SQLite URI: the characters that end or escape a name there are
// percent-encoded.
std::string UriPath(const std::string& path) {
    std::string uri;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

template <class V>
void BindPair(sqlite3_stmt* statement, const std::string& key, const V& value) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 2, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

using StoredValue = std::variant<int, float, std::string>;

// One change of a side-log record: a key set to a value, a key removed (no value) or every key
// removed (no key either).
enum class Op : uint8_t { Int = 1, Float = 2, String = 3, Remove = 4, RemoveAll = 5 };

struct SideChange {
    Op op;
    std::string key;
    StoredValue value;
};

// A side-log record: its sequence number and its changes, applied together. A set is one change;
// the record that saves memory whole after writing failed is a removal of every key and then
// every key set again.
struct SideRecord {
    uint64_t sequence = 0;
    std::vector<SideChange> changes;
};

// On the disk a record is its body's size and the CRC-32 of the body (little-endian 32 bits
// each), then the body: the sequence number (64 bits), then each change as its op byte, the key's
// size and bytes and the value (32 bits, or a string's size and bytes).
constexpr size_t kRecordHead = 8;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The common CRC-32 (as zlib's), so tools outside the game can check a side log too.
uint32_t Crc32(std::string_view bytes) {
    static constexpr std::array<uint32_t, 256> kTable = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = kTable[(c ^ static_cast<unsigned char>(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

#if NF_PREFS_THREADS
// Only a game with a worker writes side logs; every build reads them.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutBytes(std::string& out, const std::string& bytes) {
    PutU32(out, static_cast<uint32_t>(bytes.size()));
    out += bytes;
}

void BeginRecord(std::string& out, uint64_t sequence) {
    out.assign(kRecordHead, '\0');
    PutU64(out, sequence);
}

// Adds a change: no key removes every key, no value removes the key.
void AddChange(std::string& out, const std::string* key, const StoredValue* value) {
    if (!key) {
        out += static_cast<char>(Op::RemoveAll);
        return;
    }
    if (!value) {
        out += static_cast<char>(Op::Remove);
        PutBytes(out, *key);
    } else if (const int* i = std::get_if<int>(value)) {
        out += static_cast<char>(Op::Int);
        PutBytes(out, *key);
        PutU32(out, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(value)) {
        out += static_cast<char>(Op::Float);
        PutBytes(out, *key);
        uint32_t bits = 0;
        std::memcpy(&bits, f, sizeof bits);
        PutU32(out, bits);
    } else {
        out += static_cast<char>(Op::String);
        PutBytes(out, *key);
        PutBytes(out, std::get<std::string>(*value));
    }
}

void EndRecord(std::string& out) {
    std::string head;
    PutU32(head, static_cast<uint32_t>(out.size() - kRecordHead));
    PutU32(head, Crc32(std::string_view(out).substr(kRecordHead)));
    out.replace(0, kRecordHead, head);
}

#endif

// Reads little-endian fields off the front of a record's body; any read past its end fails the
// whole record.
class BodyReader {
public:
    explicit BodyReader(std::string_view body) : rest_(body) {}
    bool AtEnd() const { return rest_.empty(); }
    bool U8(uint8_t& v) {
        if (rest_.empty()) return false;
        v = static_cast<uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return true;
    }
    bool U32(uint32_t& v) {
        if (rest_.size() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t{static_cast<unsigned char>(rest_[static_cast<size_t>(i)])} << (8 * i);
        rest_.remove_prefix(4);
        return true;
    }
    bool U64(uint64_t& v) {
        uint32_t low = 0;
        uint32_t high = 0;
        if (!U32(low) || !U32(high)) return false;
        v = (uint64_t{high} << 32) | low;
        return true;
    }
    bool Bytes(std::string& v) {
        uint32_t size = 0;
        if (!U32(size) || rest_.size() < size) return false;
        v.assign(rest_.data(), size);
        rest_.remove_prefix(size);
        return true;
    }

private:
    std::string_view rest_;
};

bool ParseBody(std::string_view body, SideRecord& record) {
    BodyReader in(body);
    if (!in.U64(record.sequence)) return false;
    record.changes.clear();
    while (!in.AtEnd()) {
        uint8_t op = 0;
        uint32_t bits = 0;
        SideChange change{};
        if (!in.U8(op)) return false;
        change.op = static_cast<Op>(op);
        switch (change.op) {
            case Op::RemoveAll:
                break;
            case Op::Remove:
                if (!in.Bytes(change.key)) return false;
                break;
            case Op::Int:
                if (!in.Bytes(change.key) || !in.U32(bits)) return false;
                change.value = static_cast<int>(bits);
                break;
            case Op::Float: {
                if (!in.Bytes(change.key) || !in.U32(bits)) return false;
                float f = 0;
                std::memcpy(&f, &bits, sizeof f);
                change.value = f;
                break;
            }
            case Op::String: {
                std::string text;
                if (!in.Bytes(change.key) || !in.Bytes(text)) return false;
                change.value = std::move(text);
                break;
            }
            default:
                return false;
        }
        record.changes.push_back(std::move(change));
    }
    return true;
}

// Reads whole records off the front of the bytes and hands back how many bytes they take; it
// stops at the first record cut short or failing its checksum, the tail a write cut short leaves.
size_t ParseRecords(std::string_view bytes, std::vector<SideRecord>& out) {
    size_t at = 0;
    while (bytes.size() - at >= kRecordHead) {
        BodyReader head(bytes.substr(at, kRecordHead));
        uint32_t size = 0;
        uint32_t crc = 0;
        head.U32(size);
        head.U32(crc);
        if (bytes.size() - at - kRecordHead < size) break;
        const std::string_view body = bytes.substr(at + kRecordHead, size);
        SideRecord record;
        if (Crc32(body) != crc || !ParseBody(body, record)) break;
        out.push_back(std::move(record));
        at += kRecordHead + size;
    }
    return at;
}

bool Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool RunChange(sqlite3_stmt* upsert, sqlite3_stmt* remove, sqlite3_stmt* removeAll,
               const SideChange& change) {
    if (change.op == Op::RemoveAll) return Step(removeAll);
    if (change.op == Op::Remove) {
        sqlite3_bind_text(remove, 1, change.key.data(), static_cast<int>(change.key.size()),
                          SQLITE_STATIC);
        return Step(remove);
    }
    BindPair(upsert, change.key, change.value);
    return Step(upsert);
}

// Writes the records into the file in one transaction, with the last one's sequence number, so
// the file always says how far into the side logs it reaches.
bool ApplyRecords(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove, sqlite3_stmt* removeAll,
                  const std::vector<SideRecord>& records) {
    if (records.empty()) return true;
    sqlite3_stmt* mark = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE prefs_applied SET sequence = ?1", -1, &mark, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(mark);
        return false;
    }
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        for (const SideRecord& record : records) {
            for (const SideChange& change : record.changes) {
                ok = ok && RunChange(upsert, remove, removeAll, change);
            }
        }
        sqlite3_bind_int64(mark, 1, static_cast<sqlite3_int64>(records.back().sequence));
        ok = ok && Step(mark) && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(mark);
    return ok;
}

// The sequence number of the last side-log record the file holds; a file from before side logs,
// or one opened read-only that lacks the table, holds none.
uint64_t ReadApplied(sqlite3* db) {
    std::string text;
    if (QueryText(db, "SELECT sequence FROM prefs_applied", text) != SQLITE_OK) return 0;
    return std::strtoull(text.c_str(), nullptr, 10);
}

// What the side logs next to a store hold beyond the file: the records that follow the last one
// in the file without a gap, in order.
struct SideLogs {
    std::vector<SideRecord> records;
    bool found = false;
};

SideLogs ReadSideLogs(Log& log, const std::string& path, uint64_t applied) {
    SideLogs logs;
    std::vector<SideRecord> all;
    for (const char* suffix : kSideLogSuffixes) {
        const std::string file = path + suffix;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        logs.found = true;
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const size_t whole = ParseRecords(bytes, all);
        // Only a write cut short by a crash or a power cut leaves a torn tail; what follows the
        // tear cannot be trusted, and the game never acknowledged it.
        if (whole < bytes.size()) {
            log.Warning(
                "Prefs: {0} ends in {1} bytes that are no whole change (a write cut "
                "short); they are dropped",
                file, bytes.size() - whole);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const SideRecord& a, const SideRecord& b) {
        return a.sequence < b.sequence;
    });
    uint64_t last = applied;
    size_t dropped = 0;
    for (SideRecord& record : all) {
        if (record.sequence <= last) continue;
        if (record.sequence != last + 1 || dropped) {
            ++dropped;
            continue;
        }
        last = record.sequence;
        logs.records.push_back(std::move(record));
    }
    if (dropped) {
        log.Warning(
            "Prefs: {0} changes in the side logs of {1} come after a missing one; they "
            "are dropped",
            dropped, path);
    }
    if (!logs.records.empty()) {
        log.Info(
            "Prefs: played back {0} changes a game that did not close left in the side "
            "logs of {1}",
            logs.records.size(), path);
    }
    return logs;
}

template <class Map>
void ApplyToMemory(Map& values, const std::vector<SideRecord>& records) {
    for (const SideRecord& record : records) {
        for (const SideChange& change : record.changes) {
            if (change.op == Op::RemoveAll) {
                values.clear();
            } else if (change.op == Op::Remove) {
                values.erase(change.key);
            } else {
                values.insert_or_assign(change.key, change.value);
            }
        }
    }
}

void RemoveSideLogs(const std::string& path) {
    for (const char* suffix : kSideLogSuffixes)
        ::unlink((path + suffix).c_str());
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

#if NF_PREFS_THREADS
// Moves the changes of the side log into the file through a connection of its own, on a worker
// thread, so that no frame waits for the disk: the game's only cost for a change is one write
// into the page cache, which a killed game cannot lose. The worker's commits are not synced one by
// one: a sync holds up the file system's journal, and with it even the game's writes to the side
// log. A side log is removed only after a complete checkpoint, which syncs the file, so what it
// held is in the file for good even after a power cut.
class PrefsWriter {
public:
    PrefsWriter(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove, sqlite3_stmt* removeAll,
                std::string path, int fd, uint64_t applied)
        : db_(db),
          upsert_(upsert),
          remove_(remove),
          removeAll_(removeAll),
          path_(std::move(path)),
          fd_(fd),
          lastSequence_(applied),
          applied_(applied) {
        thread_ = std::thread([this] { Work(); });
    }

    ~PrefsWriter() {
        Stop();
        if (fd_ >= 0) ::close(fd_);
        if (retiredFd_ >= 0) ::close(retiredFd_);
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        sqlite3_finalize(removeAll_);
        sqlite3_close(db_);
    }

    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Appends one record to the side log in one write and hands it to the worker; hands back
    // zero, or the error of a write that failed. A write cut short leaves the side log's end
    // where it was, so the next record goes over its torn bytes.
    int Append(const std::string& record, uint64_t sequence) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            size_t done = 0;
            while (done < record.size()) {
                const ssize_t n = ::pwrite(fd_, record.data() + done, record.size() - done,
                                           offset_ + static_cast<off_t>(done));
                if (n > 0) {
                    done += static_cast<size_t>(n);
                } else if (n < 0 && errno == EINTR) {
                    continue;
                } else {
                    return n < 0 ? errno : ENOSPC;
                }
            }
            offset_ += static_cast<off_t>(record.size());
            lastSequence_ = sequence;
            wake = pending_.empty();
            pending_ += record;
        }
        if (wake) wake_.notify_one();
        return 0;
    }

    void RequestCheckpoint() {
        {
            std::lock_guard lock(mutex_);
            checkpointAsked_ = true;
        }
        wake_.notify_one();
    }

    // Stops the worker once it has written what is left. Hands back true when the file holds
    // every change, and then removes the side logs.
    bool Finish() {
        Stop();
        const bool complete = !failing_ && pending_.empty() && applied_ == lastSequence_;
        if (!complete) return false;
        for (int* fd : {&fd_, &retiredFd_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        // Kept where the file cannot be synced; the next start finds nothing in them to play.
        if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
            SQLITE_OK) {
            RemoveSideLogs(path_);
        }
        return true;
    }

    // The log is not shared across threads, so failures wait here for the owner to report them.
    std::vector<std::string> TakeErrors() {
        if (!hasErrors_.load(std::memory_order_acquire)) return {};
        std::lock_guard lock(mutex_);
        hasErrors_.store(false, std::memory_order_relaxed);
        return std::exchange(errors_, {});
    }

private:
    void Stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void Work() {
        std::string batch;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (failing_) {
                wake_.wait_for(lock, kRetryDelay, [this] { return stopping_; });
            } else {
                wake_.wait(lock,
                           [this] { return !pending_.empty() || checkpointAsked_ || stopping_; });
                // A burst of sets is one transaction rather than one each.
                wake_.wait_for(lock, kGatherDelay, [this] { return stopping_; });
            }
            if (batch.empty()) {
                batch.swap(pending_);
            } else {
                batch += pending_;
                pending_.clear();
            }
            const bool checkpoint = std::exchange(checkpointAsked_, false);
            const bool stop = stopping_;
            const bool turnOver = offset_ >= kRotateBytes;
            lock.unlock();
            if (!batch.empty()) {
                const bool applied = Apply(batch);
                if (applied) batch.clear();
                failing_ = !applied;
            }
            if (!failing_) {
                Retire();
                if (turnOver && retiredFd_ < 0) TurnOver();
                if (checkpoint) Checkpoint();
            }
            lock.lock();
            if (stop) return;
        }
    }

    bool Apply(const std::string& batch) {
        std::vector<SideRecord> records;
        ParseRecords(batch, records);
        if (!ApplyRecords(db_, upsert_, remove_, removeAll_, records)) {
            // A failing disk fails every round; once a streak says as much as thousands.
            if (!failing_) NoteError(std::string("applying changes: ") + sqlite3_errmsg(db_));
            return false;
        }
        applied_ = records.back().sequence;
        return true;
    }

    // The game's side log has grown long: the game gets a fresh one to append to, and the worker
    // keeps the old one until all of it is in the file.
    void TurnOver() {
        const std::string next = path_ + kSideLogSuffixes[1 - current_];
        const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The current one grows on; the next round tries again.
        if (fd < 0) return;
        {
            std::lock_guard lock(mutex_);
            retiredFd_ = fd_;
            fd_ = fd;
            offset_ = 0;
            retiredLast_ = lastSequence_;
        }
        current_ = 1 - current_;
    }

    void Retire() {
        if (retiredFd_ < 0 || applied_ < retiredLast_ || !FoldedIn()) return;
        ::close(retiredFd_);
        retiredFd_ = -1;
        ::unlink((path_ + kSideLogSuffixes[1 - current_]).c_str());
    }

    // True once a checkpoint has moved the whole write-ahead log into the file and synced it.
    bool FoldedIn() {
        int logPages = 0;
        int folded = 0;
        return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                         &folded) == SQLITE_OK &&
               folded == logPages;
    }

    // A passive checkpoint never waits for a reader; our game's connection holds no read open.
    void Checkpoint() {
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            NoteError(std::string("folding in the write-ahead log: ") + sqlite3_errmsg(db_));
    }

    void NoteError(std::string message) {
        std::lock_guard lock(mutex_);
        hasErrors_.store(true, std::memory_order_release);
        if (errors_.size() < 4) errors_.push_back(std::move(message));
    }

    // Past this size the game's side log is turned over.
    static constexpr off_t kRotateBytes = off_t{1} << 20;
    static constexpr std::chrono::milliseconds kRetryDelay{1000};
    static constexpr std::chrono::milliseconds kGatherDelay{5};

    sqlite3* db_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* remove_;
    sqlite3_stmt* removeAll_;
    const std::string path_;

    // Shared with the game's thread, under the mutex.
    std::mutex mutex_;
    std::condition_variable wake_;
    int fd_;
    off_t offset_ = 0;
    uint64_t lastSequence_;
    std::string pending_;
    bool checkpointAsked_ = false;
    bool stopping_ = false;
    std::vector<std::string> errors_;
    std::atomic<bool> hasErrors_{false};

    // The worker's own.
    uint64_t applied_;
    bool failing_ = false;
    int current_ = 0;
    int retiredFd_ = -1;
    uint64_t retiredLast_ = 0;
    std::thread thread_;
};
#else
// Without threads nothing writes in the background: every change goes to the file at once and
// no writer is ever made.
class PrefsWriter {};
#endif

Prefs::Prefs(Log& log, std::string path) : log_(log), path_(std::move(path)) {
    if (path_.empty()) {
        OpenInMemory();
        return;
    }
    std::error_code ignored;
    const auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);

    std::string error;
    OpenResult result = Open(path_, error);
    if (result == OpenResult::Damaged) {
        MoveAside(error);
        result = std::filesystem::exists(path_, ignored) ? OpenResult::Failed : Open(path_, error);
    }
    // A file we may read but not write opens for reading all the same, so only a later write
    // would find out; it is better read as one.
    if (result == OpenResult::Opened && sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        Close();
        values_.clear();
        result = OpenResult::Failed;
    }
    if (result == OpenResult::Opened && !PlayBackSideLogs(error)) {
        // What the side logs held is in memory; they stay for a start that can write them.
        Close();
        canSave_ = false;
        log_.Error(
            "Prefs: cannot write the store {0} ({1}); its values are read, but changes "
            "this session are kept in memory only",
            path_, error);
        return;
    }
    if (result != OpenResult::Opened) {
        canSave_ = false;
        // A returning player whose progress cannot be written keeps it on screen: losing the
        // session's changes is far better than being greeted as new.
        std::string readError;
        if (result == OpenResult::Failed && OpenReadOnly(readError)) {
            log_.Error(
                "Prefs: cannot write the store {0} ({1}); its values are read, but changes "
                "this session are kept in memory only",
                path_, error);
            return;
        }
        log_.Error(
            "Prefs: cannot open the store {0} ({1}); preferences stay in memory this session",
            path_, error);
        path_.clear();
        return;
    }
    StartWriter();
}

Prefs::Prefs(Log& log, std::string path, ReadOnly) : log_(log), path_(std::move(path)) {
    std::string error;
    if (!OpenReadOnly(error)) {
        log_.Error("Prefs: cannot read the store {0} back: {1}", path_, error);
        path_.clear();
    }
}

std::optional<nlohmann::json> Prefs::ReadStored(Log& log, const std::string& path) {
    const Prefs reader(log, path, ReadOnly{});
    if (reader.path_.empty()) return std::nullopt;
    return reader.ToJson();
}

// Plays back into memory and into the file what the side logs hold beyond the file, syncs the
// file and removes them. Hands back false when the file cannot take it.
bool Prefs::PlayBackSideLogs(std::string& error) {
    const uint64_t applied = ReadApplied(db_);
    SideLogs logs = ReadSideLogs(log_, path_, applied);
    nextSequence_ = applied + 1;
    if (!logs.found) return true;
    ApplyToMemory(values_, logs.records);
    // The killed game's last commits may not have been synced yet: the checkpoint syncs them
    // with the played-back changes before the side logs go.
    if (!ApplyRecords(db_, upsert_, delete_, deleteAll_, logs.records) ||
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
            SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (!logs.records.empty()) nextSequence_ = logs.records.back().sequence + 1;
    RemoveSideLogs(path_);
    return true;
}

void Prefs::StartWriter() {
    const std::string autocheckpoint =
        "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages);
#if NF_PREFS_THREADS
    if (sqlite3_threadsafe()) {
        sqlite3* worker = nullptr;
        std::array<sqlite3_stmt*, 3> statements{};
        // Its checkpoints sync; its commits need not (see PrefsWriter).
        const std::string setup = "PRAGMA synchronous=NORMAL; " + autocheckpoint;
        bool ok =
            sqlite3_open_v2(path_.c_str(), &worker, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK &&
            sqlite3_busy_timeout(worker, kBusyTimeoutMs) == SQLITE_OK &&
            sqlite3_exec(worker, setup.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        for (size_t i = 0; ok && i < statements.size(); ++i) {
            ok = sqlite3_prepare_v3(worker, kChangeSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                    &statements[i], nullptr) == SQLITE_OK;
        }
        std::string problem = ok ? "" : worker ? sqlite3_errmsg(worker) : "out of memory";
        const std::string sideLog = path_ + kSideLogSuffixes[0];
        const int fd =
            ok ? ::open(sideLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
        if (ok && fd < 0) problem = sideLog + ": " + std::strerror(errno);
        if (fd >= 0) {
            writer_ = std::make_unique<PrefsWriter>(worker, statements[0], statements[1],
                                                    statements[2], path_, fd, nextSequence_ - 1);
            return;
        }
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
        sqlite3_close(worker);
        log_.Warning(
            "Prefs: cannot keep a side log for {0} ({1}); every change is written to the file "
            "at once",
            path_, problem);
    }
#endif
    // Without a worker the game's own connection folds the write-ahead log in as it commits.
    sqlite3_exec(db_, autocheckpoint.c_str(), nullptr, nullptr, nullptr);
}

Prefs::~Prefs() {
#if NF_PREFS_THREADS
    if (writer_) {
        const bool complete = writer_->Finish();
        ReportWorkerErrors();
        if (!complete) {
            log_.Error(
                "Prefs: not every change reached {0}; the rest stay in its side logs for the "
                "next start",
                path_);
        }
        writer_.reset();
    }
#endif
    if (db_ && !path_.empty() &&
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
            SQLITE_OK) {
        log_.Error("Prefs: final checkpoint of {0} failed: {1}", path_, sqlite3_errmsg(db_));
    }
    Close();
}

Prefs::OpenResult Prefs::Open(const std::string& file, std::string& error) {
    const bool inMemory = file == ":memory:";
    int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string answer;
    const auto fail = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        values_.clear();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    if (!inMemory) {
        if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return fail(rc);
        if (answer != "wal") {
            log_.Warning("Prefs: {0} cannot use a write-ahead log (journal mode {1})", file,
                         answer);
        }
        if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0",
                               nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return fail(rc);
        }
        if ((rc = QueryText(db_, "PRAGMA quick_check", answer)) != SQLITE_OK) return fail(rc);
        if (answer != "ok") {
            std::replace(answer.begin(), answer.end(), '\n', ' ');
            error = "integrity check: " + answer;
            Close();
            return OpenResult::Damaged;
        }
    }

    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
                      "WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    rc = Load(file);
    // A table of that name that lacks our columns belongs to something else: not our store.
    if (rc == SQLITE_ERROR) return fail(SQLITE_NOTADB);
    if (rc != SQLITE_DONE) return fail(rc);

    // Only once the file is known to be ours does it get the table of how far into the side
    // logs it reaches.
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs_applied(sequence INTEGER NOT NULL); "
                      "INSERT INTO prefs_applied SELECT 0 WHERE NOT EXISTS "
                      "(SELECT 1 FROM prefs_applied)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if ((rc = sqlite3_prepare_v3(db_, kChangeSql[0], -1, SQLITE_PREPARE_PERSISTENT, &upsert_,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kChangeSql[1], -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kChangeSql[2], -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                                 nullptr)) != SQLITE_OK) {
        return fail(rc);
    }
    return OpenResult::Opened;
}

// Reads every row into memory; hands back SQLITE_DONE when all were read.
int Prefs::Load(const std::string& file) {
    sqlite3_stmt* load = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &load, nullptr);
    if (rc != SQLITE_OK) return (rc & 0xff) == SQLITE_ERROR ? SQLITE_ERROR : rc;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        std::string key = ColumnString(load, 0);
        switch (sqlite3_column_type(load, 1)) {
            case SQLITE_INTEGER:
                values_.insert_or_assign(std::move(key), sqlite3_column_int(load, 1));
                break;
            case SQLITE_FLOAT:
                values_.insert_or_assign(std::move(key),
                                         static_cast<float>(sqlite3_column_double(load, 1)));
                break;
            case SQLITE_TEXT:
                values_.insert_or_assign(std::move(key), ColumnString(load, 1));
                break;
            default:
                log_.Warning("Prefs: key \"{0}\" in {1} holds no usable value; ignoring it", key,
                             file);
                break;
        }
    }
    sqlite3_finalize(load);
    return rc;
}

bool Prefs::OpenReadOnly(std::string& error) {
    // Reading needs no write-ahead log of our making; where not even its shared-memory file can
    // be made (a full disk, a folder we may not write), the main file is read as it stands.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        const std::string uri = "file:" + UriPath(path_) + "?" + mode;
        const int rc =
            sqlite3_open_v2(uri.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK && Load(path_) == SQLITE_DONE) {
            // What a killed game left in the side logs shows too, though it cannot be saved.
            const uint64_t applied = ReadApplied(db_);
            Close();
            ApplyToMemory(values_, ReadSideLogs(log_, path_, applied).records);
            return true;
        }
        if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        values_.clear();
    }
    return false;
}

void Prefs::OpenInMemory() {
    std::string error;
    if (Open(":memory:", error) != OpenResult::Opened) {
        log_.Error(
            "Prefs: cannot open an in-memory store ({0}); preferences last only while the "
            "game runs",
            error);
    }
}

void Prefs::MoveAside(const std::string& reason) {
    const std::string stamp = LocalTimestamp();
    std::error_code ec;
    std::string aside = path_ + ".damaged-" + stamp;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    }
    // The -wal and -shm files keep their suffix after the new name so the set still opens
    // together for anyone who wants to look into it; the side logs go with it, as they only
    // make sense on top of it.
    for (const char* suffix : {"", "-wal", "-shm", kSideLogSuffixes[0], kSideLogSuffixes[1]}) {
        const std::string from = path_ + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside + suffix, ec);
        if (ec) {
            log_.Error("Prefs: cannot move the damaged file {0} aside: {1}", from, ec.message());
        }
    }
    log_.Error("Prefs: the store {0} is damaged ({1}); moved it aside to {2} and started afresh",
               path_, reason, aside);
}

void Prefs::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

int Prefs::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string Prefs::GetString(const std::string& key, std::string def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

void Prefs::SetInt(const std::string& key, int value) {
    Store(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    Store(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Prefs::Store(const std::string& key, Value value) {
    const auto it = values_.find(key);
    // Games tend to save the same setting over and over; an unchanged value costs no disk write.
    // Floats compare by bits so that -0 replaces 0.
    if (it != values_.end() && it->second.index() == value.index()) {
        const float* a = std::get_if<float>(&it->second);
        const float* b = std::get_if<float>(&value);
        if (a ? std::memcmp(a, b, sizeof(float)) == 0 : it->second == value) return;
    }
    Notify(false, key, &value);
    // Memory changes first: a write that finds the disk working again saves memory whole.
    const Value& stored = it != values_.end()
                              ? (it->second = std::move(value))
                              : values_.emplace(key, std::move(value)).first->second;
    if (Save("store a value", &key, &stored)) Notify(true, key, &stored);
}

void Prefs::DeleteKey(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    Notify(false, key, nullptr);
    values_.erase(it);
    if (Save("delete a key", &key, nullptr)) Notify(true, key, nullptr);
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    Notify(false, "", nullptr);
    values_.clear();
    if (Save("delete all keys", nullptr, nullptr)) Notify(true, "", nullptr);
}

// Writes one change (no key: every key removed; no value: the key removed) to the side log, or
// straight to the file where there is none. Hands back true once it is written.
bool Prefs::Save(const char* what, const std::string* key, const Value* value) {
#if NF_PREFS_THREADS
    if (writer_) return AppendToSideLog(what, key, value);
#endif
    sqlite3_stmt* statement = !key ? deleteAll_ : !value ? delete_ : upsert_;
    if (!statement) {
        NoteUnsaved(what);
        return false;
    }
    if (value) {
        BindPair(statement, *key, *value);
    } else if (key) {
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    }
    return Write(statement, what);
}

#if NF_PREFS_THREADS
bool Prefs::AppendToSideLog(const char* what, const std::string* key, const Value* value) {
    ReportWorkerErrors();
    // After a write failed the side log missed changes, and memory holds the truth: the next
    // record holds it whole, so the log never holds half of it.
    const bool resave = !canSave_;
    BeginRecord(record_, nextSequence_);
    if (resave) {
        AddChange(record_, nullptr, nullptr);
        for (const auto& entry : values_)
            AddChange(record_, &entry.first, &entry.second);
    } else {
        AddChange(record_, key, value);
    }
    EndRecord(record_);
    const int error = writer_->Append(record_, nextSequence_);
    if (error == 0) {
        ++nextSequence_;
        if (resave) {
            log_.Info("Prefs: writing to {0} works again; every value is saved", path_);
            canSave_ = true;
            unsavedNoted_ = false;
        }
        return true;
    }
    // A full or failing disk fails every write; say so once, not once a frame.
    if (!unsavedNoted_) {
        log_.Error(
            "Prefs: cannot {0} in the side log of {1}: {2}; changes are kept in memory only "
            "until writing works again",
            what, path_, std::strerror(error));
    }
    unsavedNoted_ = true;
    canSave_ = false;
    return false;
}
#endif

void Prefs::Notify(bool done, const std::string& key, const Value* value) const {
    if (!observer_) return;
    nlohmann::json json;
    if (value) std::visit([&](const auto& v) { json = v; }, *value);
    observer_(done, key, json);
}

void Prefs::Flush() {
    ReportWorkerErrors();
#if NF_PREFS_THREADS
    if (writer_) return writer_->RequestCheckpoint();
#endif
    if (db_ && !path_.empty())
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<std::string> Prefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

nlohmann::json Prefs::ToJson() const {
    auto json = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    return json;
}

bool Prefs::Write(sqlite3_stmt* statement, const char* what) {
    const bool written = Step(statement);
    if (written && canSave_) return true;
    if (written && Resave()) {
        log_.Info("Prefs: writing to {0} works again; every value is saved", path_);
        canSave_ = true;
        unsavedNoted_ = false;
        return true;
    }
    // A full or failing disk fails every write; say so once, not once a frame.
    if (!unsavedNoted_) {
        log_.Error(
            "Prefs: cannot {0} in {1}: {2}; changes are kept in memory only until writing "
            "works again",
            what, path_.empty() ? std::string("memory") : path_, sqlite3_errmsg(db_));
    }
    unsavedNoted_ = true;
    canSave_ = false;
    return false;
}

// While writing failed the file missed changes, and memory holds the truth: it is written whole,
// in one transaction, so the file never holds half of it.
bool Prefs::Resave() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = Step(deleteAll_);
    for (auto entry = values_.begin(); ok && entry != values_.end(); ++entry) {
        BindPair(upsert_, entry->first, entry->second);
        ok = Step(upsert_);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void Prefs::NoteUnsaved(const char* what) {
    if (unsavedNoted_) return;
    unsavedNoted_ = true;
    log_.Error(
        "Prefs: cannot {0}: {1} cannot be written this session; changes are kept in memory "
        "only",
        what, path_.empty() ? std::string("the store") : path_);
}

// Nothing the worker fails at is lost: the changes wait in the side log, which the worker tries
// again and the next start plays back.
void Prefs::ReportWorkerErrors() {
#if NF_PREFS_THREADS
    if (!writer_) return;
    for (const auto& error : writer_->TakeErrors()) {
        log_.Warning(
            "Prefs: writing to {0} in the background failed ({1}); the changes wait in "
            "its side log and are tried again",
            path_, error);
    }
#endif
}

}  // namespace nf
