#pragma once

#include <optional>
#include <string>
#include <vector>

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
    /// Adds one line (without its line break) to the end of the file, made if missing, in one
    /// write. A line that a crash cut short is cut off before the next one is added, so a torn
    /// line never runs into its successor. False (and logged) when the line holds a line break
    /// or cannot be written.
    bool AppendLine(const std::string& name, const std::string& line);
    /// Every whole line of the file, without line breaks; a torn last line (no line break after
    /// it) is left out. Empty when the file is missing or unreadable (logged).
    std::vector<std::string> ReadLines(const std::string& name) const;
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
