#include "engine/platform/DataFolder.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace nf {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Why a name may not be used, or null when it may. Names are plain relative paths ("saves/a.json")
// so that nothing read from outside can reach a file beyond the folder.
const char* Refusal(const std::string& name) {
    if (name.empty()) return "it is empty";
    if (name.find('\0') != std::string::npos) return "it contains a null character";
    if (name.find('\\') != std::string::npos) return "it contains a backslash";
    if (name.front() == '/') return "it is absolute";
    size_t start = 0;
    for (;;) {
        const size_t end = name.find('/', start);
        const std::string_view part =
            std::string_view(name).substr(start, end == std::string::npos ? end : end - start);
        if (part == "..") return "it climbs out of the folder";
        if (part.empty() || part == ".") return "it has an empty or \".\" part";
        if (end == std::string::npos) return nullptr;
        start = end + 1;
    }
}

// The folder a file goes in, made with its parents if need be; false, with the reason logged,
// when it cannot be.
bool CreateFolder(const std::filesystem::path& folder, Log& log) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log.Error("DataFolder: cannot create the folder {0}: {1}", folder.string(), ec.message());
        return false;
    }
    return true;
}

bool WriteFully(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The length of the file up to and including its last line break: what is left once a torn last
// line is cut off. Read backwards in blocks, so a long outbox is not read whole.
off_t WholeLinesLength(int fd, off_t size) {
    char block[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof block) ? end - sizeof block : 0;
        const ssize_t got = ::pread(fd, block, static_cast<size_t>(end - start), start);
        if (got <= 0) return -1;
        for (ssize_t i = got - 1; i >= 0; --i) {
            if (block[i] == '\n') return start + i + 1;
        }
        end = start;
    }
    return 0;
}

}  // namespace

DataFolder::DataFolder(Log& log, std::string root) : log_(log), root_(std::move(root)) {}

std::string DataFolder::DefaultRoot(const std::string& override) {
    if (!override.empty()) return override;
    if (std::string dir = Env("NINEFOLD_DATA_DIR"); !dir.empty()) return dir;
    if (std::string dir = Env("XDG_DATA_HOME"); !dir.empty()) return dir + "/ninefold";
    return Env("HOME") + "/.local/share/ninefold";
}

bool DataFolder::IsAllowed(const std::string& name) const {
    const char* refusal = Refusal(name);
    if (!refusal) return true;
    log_.Error("DataFolder: refusing the file name \"{0}\": {1}", name, refusal);
    return false;
}

std::string DataFolder::PathOf(const std::string& name) const {
    if (!IsAllowed(name)) return {};
    return (std::filesystem::path(root_) / name).string();
}

bool DataFolder::Exists(const std::string& name) const {
    const std::string path = PathOf(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> DataFolder::ReadAllText(const std::string& name) const {
    const std::string path = PathOf(name);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (status.type() != std::filesystem::file_type::regular) {
        log_.Error("DataFolder: cannot read {0}: it is not a regular file", path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        log_.Error("DataFolder: cannot read {0}", path);
        return std::nullopt;
    }
    return std::move(text).str();
}

bool DataFolder::WriteAllText(const std::string& name, const std::string& text) {
    const std::string path = PathOf(name);
    if (path.empty()) return false;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!CreateFolder(folder, log_)) return false;

    // The new text goes to a file of its own beside the target and replaces it by a rename only
    // once it is on the disk, so a crash leaves either the old file or the new one, never half.
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_.Error("DataFolder: cannot write {0}: {1}", path, std::strerror(errno));
        return false;
    }
    std::string failure;
    const auto fail = [&](const char* step) {
        if (failure.empty()) failure = fmt::format("{0} failed: {1}", step, std::strerror(errno));
    };
    if (!WriteFully(fd, text)) {
        fail("write");
    } else if (::fsync(fd) != 0) {
        fail("sync");
    }
    if (::close(fd) != 0) fail("close");
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) fail("rename");
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        log_.Error("DataFolder: cannot write {0} ({1}); the old file is unchanged", path, failure);
        return false;
    }
    // The rename itself lasts through a power loss only once the folder is synced; some file
    // systems cannot sync a folder, and the write has succeeded either way.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DataFolder::AppendLine(const std::string& name, const std::string& line) {
    const std::string path = PathOf(name);
    if (path.empty()) return false;
    if (line.find_first_of("\r\n") != std::string::npos) {
        log_.Error("DataFolder: refusing to append to {0} a line that holds a line break", path);
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!CreateFolder(folder, log_)) return false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_.Error("DataFolder: cannot append to {0}: {1}", path, std::strerror(errno));
        return false;
    }
    off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
        // A crash in the middle of an earlier append: drop its fragment rather than glue the
        // new line onto it.
        const off_t whole = WholeLinesLength(fd, size);
        if (whole >= 0 && ::ftruncate(fd, whole) == 0) {
            log_.Warning("DataFolder: {0} ended in a torn line of {1} bytes; it was cut off", path,
                         static_cast<long long>(size - whole));
            size = whole;
        }
    }
    // One write, and no sync: a power loss may lose the latest lines, never tear one in front of
    // a new line, and a sync per line would stall frames on a slow phone.
    const bool written = size >= 0 && WriteFully(fd, line + "\n");
    if (!written) {
        const int error = errno;
        // Leave no half line behind where that can still be undone; else the next append cuts it.
        const bool undone = size >= 0 && ::ftruncate(fd, size) == 0;
        log_.Error("DataFolder: cannot append to {0}: {1}{2}", path, std::strerror(error),
                   undone ? "" : " (a torn line may remain)");
    }
    ::close(fd);
    return written;
}

std::vector<std::string> DataFolder::ReadLines(const std::string& name) const {
    std::vector<std::string> lines;
    const auto text = ReadAllText(name);
    if (!text) return lines;
    size_t start = 0;
    for (size_t end = text->find('\n'); end != std::string::npos; end = text->find('\n', start)) {
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace nf
