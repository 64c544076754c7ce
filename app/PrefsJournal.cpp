/*
 * Registers an observer on the preferences store that appends each reported change to a journal
 * file as a line of JSON. The callback shares ownership of the descriptor, so the file stays open
 * after the setup function returns and closes with the last copy of the callback.
 */
#include "app/PrefsJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace ninefold::app {

namespace {

// Closes the journal when the store lets go of its observer.
struct JournalFile {
    int fd = -1;
    ~JournalFile() {
        if (fd >= 0) ::close(fd);
    }
};

void WriteWhole(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // A write may take only part of the text, so the loop resumes after the bytes already
        // accepted.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        left -= static_cast<size_t>(written);
    }
}

}  // namespace

bool JournalPrefsWrites(nf::Prefs& prefs, nf::Log& log, const std::string& path) {
    auto file = std::make_shared<JournalFile>();
    file->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file->fd < 0) {
        log.Error("Cannot open the preferences journal {0}: {1}", path, std::strerror(errno));
        return false;
    }
    prefs.ObserveWrites([file](bool done, const std::string& key, const nlohmann::json& value) {
        const nlohmann::json line = {{"done", done}, {"key", key}, {"value", value}};
        // The replace handler substitutes U+FFFD for invalid UTF-8, where the default handler
        // would throw inside the store's callback.
        WriteWhole(file->fd,
                   line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    });
    log.Info("Preferences journal: {0}", path);
    return true;
}

}  // namespace ninefold::app
