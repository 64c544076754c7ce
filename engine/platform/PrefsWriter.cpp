// The preferences store's worker thread: appending records to the side log, moving them into the
// file in batches, turning the side log over and checkpointing.

#include "engine/platform/PrefsWriter.h"

#if NF_PREFS_THREADS
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/platform/PrefsSql.h"

namespace nf {

using namespace prefs;

PrefsWriter::PrefsWriter(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove,
                         sqlite3_stmt* removeAll, std::string path, int fd, uint64_t applied)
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

PrefsWriter::~PrefsWriter() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
    if (retiredFd_ >= 0) ::close(retiredFd_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    sqlite3_close(db_);
}

int PrefsWriter::Append(const std::string& record, uint64_t sequence) {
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

void PrefsWriter::RequestCheckpoint() {
    {
        std::lock_guard lock(mutex_);
        checkpointAsked_ = true;
    }
    wake_.notify_one();
}

bool PrefsWriter::Finish() {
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

std::vector<std::string> PrefsWriter::TakeErrors() {
    if (!hasErrors_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    hasErrors_.store(false, std::memory_order_relaxed);
    return std::exchange(errors_, {});
}

void PrefsWriter::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsWriter::Work() {
    std::string batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (failing_) {
            wake_.wait_for(lock, kRetryDelay, [this] { return stopping_; });
        } else {
            wake_.wait(lock, [this] { return !pending_.empty() || checkpointAsked_ || stopping_; });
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

bool PrefsWriter::Apply(const std::string& batch) {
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
void PrefsWriter::TurnOver() {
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

void PrefsWriter::Retire() {
    if (retiredFd_ < 0 || applied_ < retiredLast_ || !FoldedIn()) return;
    ::close(retiredFd_);
    retiredFd_ = -1;
    ::unlink((path_ + kSideLogSuffixes[1 - current_]).c_str());
}

// True once a checkpoint has moved the whole write-ahead log into the file and synced it.
bool PrefsWriter::FoldedIn() {
    int logPages = 0;
    int folded = 0;
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &folded) ==
               SQLITE_OK &&
           folded == logPages;
}

// A passive checkpoint never waits for a reader; our game's connection holds no read open.
void PrefsWriter::Checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        NoteError(std::string("folding in the write-ahead log: ") + sqlite3_errmsg(db_));
}

void PrefsWriter::NoteError(std::string message) {
    std::lock_guard lock(mutex_);
    hasErrors_.store(true, std::memory_order_release);
    if (errors_.size() < 4) errors_.push_back(std::move(message));
}

}  // namespace nf
#endif
