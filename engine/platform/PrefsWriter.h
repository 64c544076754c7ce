#pragma once

// The preferences store's worker: where threads exist, it moves the changes of the side log into
// the file on a thread and a connection of its own.

#include "engine/platform/PrefsSideLog.h"

#if NF_PREFS_THREADS
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
#endif

namespace nf {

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
                std::string path, int fd, uint64_t applied);
    ~PrefsWriter();

    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Appends one record to the side log in one write and hands it to the worker; hands back
    // zero, or the error of a write that failed. A write cut short leaves the side log's end
    // where it was, so the next record goes over its torn bytes.
    int Append(const std::string& record, uint64_t sequence);

    void RequestCheckpoint();

    // Stops the worker once it has written what is left. Hands back true when the file holds
    // every change, and then removes the side logs.
    bool Finish();

    // The log is not shared across threads, so failures wait here for the owner to report them.
    std::vector<std::string> TakeErrors();

private:
    void Stop();
    void Work();
    bool Apply(const std::string& batch);
    void TurnOver();
    void Retire();
    bool FoldedIn();
    void Checkpoint();
    void NoteError(std::string message);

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

}  // namespace nf
