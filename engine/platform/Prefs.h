#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace nf {

class Log;
class PrefsWriter;

/// The preferences store: typed integers, floats and strings by key, read from memory and kept in
/// an SQLite file. Where threads exist each change is appended at once to a side log next to the
/// file (`<file>-sets-a`, `<file>-sets-b`) by one write that never waits for the disk, and a
/// worker moves it into the file; the next open plays back what a killed game left there. So a
/// set that has returned survives a crash of the game. Elsewhere each change goes straight to the
/// file.
class Prefs {
public:
    /// Opens (or creates) the store at the path; an empty path keeps the store in memory only. A
    /// damaged file is moved aside and a fresh store opens; a file that can be read but not
    /// written (a read-only folder, a full disk) is read and changes stay in memory; a file that
    /// cannot be opened at all leaves an empty in-memory store. Each is reported on the log.
    explicit Prefs(Log& log, std::string path);
    /// Writes the last changes into the main file and closes it.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The integer under the key, or the default when it is missing or holds another type.
    int GetInt(const std::string& key, int def = 0) const;
    /// The float under the key, or the default when it is missing or holds another type.
    float GetFloat(const std::string& key, float def = 0) const;
    /// The string under the key, or the default when it is missing or holds another type.
    std::string GetString(const std::string& key, std::string def = "") const;
    /// Stores an integer under the key, replacing whatever it held.
    void SetInt(const std::string& key, int value);
    /// Stores a float under the key, replacing whatever it held.
    void SetFloat(const std::string& key, float value);
    /// Stores a string under the key, replacing whatever it held.
    void SetString(const std::string& key, const std::string& value);
    /// True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    /// Removes the key and its value.
    void DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();
    /// Moves everything written so far into the main file (in the background where threads exist).
    void Flush();
    /// Every key, sorted.
    std::vector<std::string> Keys() const;
    /// The whole store as one JSON object, key to value.
    nlohmann::json ToJson() const;
    /// The file behind the store, or empty when it lives in memory.
    const std::string& Path() const { return path_; }
    /// False while changes do not reach the file they were meant for (it could not be opened or
    /// written, or the disk is full); they are kept in memory and lost when the game ends. A
    /// store kept in memory on purpose can always save.
    bool CanSave() const { return canSave_; }
    /// How many changes have been written (to the file or its side log) since the store
    /// opened: where the file lives on storage that must be told to keep it (a browser's), a
    /// change in this number is the cue to do so.
    std::uint64_t SavedChanges() const { return savedChanges_; }

    /// What opening the store at the path would read, as one JSON object, without changing or
    /// creating anything there; nothing when it cannot be read. Checks that what the game holds
    /// is what it would find again the next time it starts.
    static std::optional<nlohmann::json> ReadStored(Log& log, const std::string& path);

    /// Hears of every change the store makes: with `done` false just before it goes to the file
    /// (or its side log), with `done` true once that write has returned. The value is null for a
    /// removed key; the key is empty when every key goes. Tools that check what a crash keeps
    /// listen here.
    using WriteObserver =
        std::function<void(bool done, const std::string& key, const nlohmann::json& value)>;
    /// Replaces the observer; an empty one stops listening.
    void ObserveWrites(WriteObserver observer) { observer_ = std::move(observer); }

private:
    using Value = std::variant<int, float, std::string>;

    enum class OpenResult { Opened, Damaged, Failed };

    // A store that only reads the file, for ReadStored.
    struct ReadOnly {};
    Prefs(Log& log, std::string path, ReadOnly);

    OpenResult Open(const std::string& file, std::string& error);
    int Load(const std::string& file);
    bool PlayBackSideLogs(std::string& error);
    void StartWriter();
    bool Save(const char* what, const std::string* key, const Value* value);
    bool AppendToSideLog(const char* what, const std::string* key, const Value* value);
    bool OpenReadOnly(std::string& error);
    void OpenInMemory();
    void MoveAside(const std::string& reason);
    void Close();
    void Store(const std::string& key, Value value);
    bool Write(sqlite3_stmt* statement, const char* what);
    bool Resave();
    void NoteUnsaved(const char* what);
    // Writing reached the file again after failing: every value is saved once more.
    void SavingWorksAgain();
    // A write to `where` failed for `why`: logged once until writing works again; false.
    bool WriteFailed(const char* what, const std::string& where, const std::string& why);
    void ReportWorkerErrors();
    void Saved(const std::string& key, const Value* value);
    void Notify(bool done, const std::string& key, const Value* value) const;

    Log& log_;
    std::string path_;
    std::unordered_map<std::string, Value> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool canSave_ = true;
    std::uint64_t savedChanges_ = 0;
    bool unsavedNoted_ = false;
    // The sequence number of the next change in the side log: one past the last the file holds
    // or the side log took.
    uint64_t nextSequence_ = 1;
    std::string record_;
    std::unique_ptr<PrefsWriter> writer_;
    WriteObserver observer_;
};

}  // namespace nf
