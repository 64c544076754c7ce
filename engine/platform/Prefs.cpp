#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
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

// Each set appends about one page to the write-ahead log; past this many pages the worker folds
// the log back into the main file so it stays small.
constexpr int kCheckpointPages = 256;

// A busy lock can only come from our own checkpointing connection, which holds its locks for
// moments; waiting that long is better than losing a write.
constexpr int kBusyTimeoutMs = 100;

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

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

}  // namespace

// Folds the write-ahead log back into the main file through a connection of its own, on a worker
// thread where threads exist so that no frame waits for the disk; elsewhere it does so at once.
class PrefsCheckpointer {
public:
    explicit PrefsCheckpointer(sqlite3* db) : db_(db) {
#if NF_PREFS_THREADS
        if (sqlite3_threadsafe()) thread_ = std::thread([this] { Work(); });
#endif
    }

    ~PrefsCheckpointer() {
#if NF_PREFS_THREADS
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            wake_.notify_one();
            thread_.join();
        }
#endif
        sqlite3_close(db_);
    }

    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    void Request() {
#if NF_PREFS_THREADS
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                requested_ = true;
            }
            wake_.notify_one();
            return;
        }
#endif
        int logPages = 0;
        Checkpoint(logPages);
    }

    // Called by the owner after every commit with the pages now in the log.
    void NoteWalPages(int pages) {
        walPages_.store(pages, std::memory_order_relaxed);
    }

    // The log is not shared across threads, so failures wait here for the owner to report them.
    std::vector<std::string> TakeErrors() {
#if NF_PREFS_THREADS
        if (!hasErrors_.load(std::memory_order_acquire)) return {};
        std::lock_guard lock(mutex_);
        hasErrors_.store(false, std::memory_order_relaxed);
#endif
        return std::exchange(errors_, {});
    }

private:
    enum class Outcome { CaughtUp, Behind, Failed };

    // A passive checkpoint never waits for the game's connection. It hands back the size of the
    // log in pages.
    Outcome Checkpoint(int& logPages) {
        int folded = 0;
        logPages = 0;
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &folded);
        if (rc == SQLITE_OK) return folded == logPages ? Outcome::CaughtUp : Outcome::Behind;
        // Busy means another checkpoint is under way; the next round picks up what it left.
        if (rc == SQLITE_BUSY) return Outcome::Behind;
        std::string message = sqlite3_errmsg(db_);
#if NF_PREFS_THREADS
        std::lock_guard lock(mutex_);
        hasErrors_.store(true, std::memory_order_release);
#endif
        // A failing disk fails every checkpoint; a handful of lines says as much as thousands.
        if (errors_.size() < 4) errors_.push_back(std::move(message));
        return Outcome::Failed;
    }

#if NF_PREFS_THREADS
    // A write starts the log over from its beginning only when it finds the whole log folded in;
    // sets that arrive while a checkpoint runs leave a tail behind. So after a request the
    // worker keeps folding in, a little later each time, until a checkpoint has caught up with
    // no set since (the next set then starts the log over) or the log has started over anyway.
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            for (;;) {
                // Stopping skips pending work: the owner checkpoints once more as it closes.
                if (stopping_) return;
                requested_ = false;
                lock.unlock();
                int logPages = 0;
                const Outcome outcome = Checkpoint(logPages);
                lock.lock();
                const int pagesNow = walPages_.load(std::memory_order_relaxed);
                if (outcome == Outcome::Failed || pagesNow < logPages) break;
                if (outcome == Outcome::CaughtUp && pagesNow == logPages) break;
                wake_.wait_for(lock, kRetryDelay, [this] { return requested_ || stopping_; });
            }
        }
    }

    static constexpr std::chrono::milliseconds kRetryDelay{100};
#endif
    sqlite3* db_;
    std::vector<std::string> errors_;
    std::atomic<int> walPages_{0};
#if NF_PREFS_THREADS
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::atomic<bool> hasErrors_{false};
    std::thread thread_;
#endif
};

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

    sqlite3* worker = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &worker, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(worker, kBusyTimeoutMs);
        // A connection that has read nothing has not opened the write-ahead log yet, and its
        // checkpoints would quietly do nothing.
        if (sqlite3_exec(worker, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            log_.Error("Prefs: the checkpointing connection to {0} cannot read it: {1}", path_,
                       sqlite3_errmsg(worker));
        }
        checkpointer_ = std::make_unique<PrefsCheckpointer>(worker);
#if NF_PREFS_THREADS
        sqlite3_wal_hook(
            db_,
            [](void* self, sqlite3*, const char*, int pages) {
                static_cast<Prefs*>(self)->OnWalCommit(pages);
                return SQLITE_OK;
            },
            this);
#endif
    } else {
        log_.Error(
            "Prefs: cannot open a second connection to {0} ({1}); its write-ahead log is "
            "folded in only when the store closes",
            path_, worker ? sqlite3_errmsg(worker) : "out of memory");
        sqlite3_close(worker);
    }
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

void Prefs::OnWalCommit(int pages) {
    // Each request covers the pages added since the one before, so a burst of sets costs one
    // checkpoint per batch rather than one per set.
    checkpointer_->NoteWalPages(pages);
    if (pages < walPagesAtRequest_) walPagesAtRequest_ = 0;
    if (pages - walPagesAtRequest_ < kCheckpointPages) return;
    walPagesAtRequest_ = pages;
    checkpointer_->Request();
}

Prefs::~Prefs() {
    checkpointer_.reset();
    ReportWorkerErrors();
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

    if ((rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &delete_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                                 &deleteAll_, nullptr)) != SQLITE_OK) {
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
            Close();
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
    // together for anyone who wants to look into it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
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
    if (!upsert_) return NoteUnsaved("store a value");
    BindPair(upsert_, key, stored);
    Write(upsert_, "store a value");
    Notify(true, key, &stored);
}

void Prefs::DeleteKey(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    Notify(false, key, nullptr);
    values_.erase(it);
    if (!delete_) return NoteUnsaved("delete a key");
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Write(delete_, "delete a key");
    Notify(true, key, nullptr);
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    Notify(false, "", nullptr);
    values_.clear();
    if (!deleteAll_) return NoteUnsaved("delete all keys");
    Write(deleteAll_, "delete all keys");
    Notify(true, "", nullptr);
}

void Prefs::Notify(bool done, const std::string& key, const Value* value) const {
    if (!observer_) return;
    nlohmann::json json;
    if (value) std::visit([&](const auto& v) { json = v; }, *value);
    observer_(done, key, json);
}

void Prefs::Flush() {
    ReportWorkerErrors();
    if (!checkpointer_) return;
    checkpointer_->Request();
    ReportWorkerErrors();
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

void Prefs::Write(sqlite3_stmt* statement, const char* what) {
    ReportWorkerErrors();
    const bool written = Run(statement);
    if (written && canSave_) return;
    if (written && Resave()) {
        log_.Info("Prefs: writing to {0} works again; every value is saved", path_);
        canSave_ = true;
        unsavedNoted_ = false;
        return;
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
}

bool Prefs::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// While writing failed the file missed changes, and memory holds the truth: it is written whole,
// in one transaction, so the file never holds half of it.
bool Prefs::Resave() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = Run(deleteAll_);
    for (auto entry = values_.begin(); ok && entry != values_.end(); ++entry) {
        BindPair(upsert_, entry->first, entry->second);
        ok = Run(upsert_);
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

void Prefs::ReportWorkerErrors() {
    if (!checkpointer_) return;
    for (const auto& error : checkpointer_->TakeErrors()) {
        log_.Error("Prefs: checkpoint of {0} failed: {1}", path_, error);
    }
}

}  // namespace nf
