#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace nf::test {

// A fresh folder under the system's temporary directory, removed with everything in it when the
// test ends.
class TempDir {
public:
    // Named by mkdtemp, which makes the folder only under a name no one holds yet: a process id
    // does not tell test processes apart in the web build, where every process has the same one.
    TempDir() {
        std::string name =
            (std::filesystem::temp_directory_path() / "ninefold-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
        path_ = name;
        // mkdtemp keeps the folder to its owner; a test that drops root to read it as a player
        // does finds an ordinary folder, as one made by create_directories.
        namespace fs = std::filesystem;
        fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace nf::test
