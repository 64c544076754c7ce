#pragma once

#include <optional>
#include <string>

namespace nf {

class Log;

/// The game's persistent data folder: whole-file reads and crash-safe whole-file writes by names
/// relative to its root.
class DataFolder {
public:
    /// Uses the folder at the root path; it is created on the first write.
    DataFolder(Log& log, std::string root);

    /// The override when set, else $NINEFOLD_DATA_DIR, else $XDG_DATA_HOME/ninefold, else
    /// $HOME/.local/share/ninefold.
    static std::string DefaultRoot(const std::string& override);

    /// True when a file of that name exists in the folder.
    bool Exists(const std::string& name) const;
    /// The whole file, or nothing when it is missing (silently) or unreadable (logged).
    std::optional<std::string> ReadAllText(const std::string& name) const;
    /// Replaces the file with the text, all or nothing: the old file stays whole if anything fails.
    bool WriteAllText(const std::string& name, const std::string& text);
    /// The full path of a name in the folder, or empty (and logged) for a refused name.
    std::string PathOf(const std::string& name) const;
    /// The folder itself.
    const std::string& Root() const { return root_; }

private:
    bool IsAllowed(const std::string& name) const;

    Log& log_;
    std::string root_;
};

}  // namespace nf
