#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsSideLog.h"
#include "engine/platform/PrefsSql.h"
#include "engine/platform/PrefsWriter.h"

#include <sqlite3.h>

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace nf {

using namespace prefs;

namespace {

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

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
    if (Save("store a value", &key, &stored)) Saved(key, &stored);
}

void Prefs::DeleteKey(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    Notify(false, key, nullptr);
    values_.erase(it);
    if (Save("delete a key", &key, nullptr)) Saved(key, nullptr);
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    Notify(false, "", nullptr);
    values_.clear();
    if (Save("delete all keys", nullptr, nullptr)) Saved("", nullptr);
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
        if (resave) SavingWorksAgain();
        return true;
    }
    return WriteFailed(what, "the side log of " + path_, std::strerror(error));
}
#endif

void Prefs::Saved(const std::string& key, const Value* value) {
    ++savedChanges_;
    Notify(true, key, value);
}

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
        SavingWorksAgain();
        return true;
    }
    return WriteFailed(what, path_.empty() ? std::string("memory") : path_, sqlite3_errmsg(db_));
}

void Prefs::SavingWorksAgain() {
    log_.Info("Prefs: writing to {0} works again; every value is saved", path_);
    canSave_ = true;
    unsavedNoted_ = false;
}

bool Prefs::WriteFailed(const char* what, const std::string& where, const std::string& why) {
    // A full or failing disk fails every write; say so once, not once a frame.
    if (!unsavedNoted_) {
        log_.Error(
            "Prefs: cannot {0} in {1}: {2}; changes are kept in memory only until writing "
            "works again",
            what, where, why);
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
