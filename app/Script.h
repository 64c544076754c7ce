#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ninefold::app {

/// One automation command, as a player would act: wait, steer, press keys, tap, look.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Climb,
        Axis,
        AxisOff,
        Press,
        Release,
        TapPoint,
        TapElement,
        Screenshot,
        Prefs,
        Log,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;           ///< line number in the script, from 1
    double seconds = 0;     ///< Wait, Climb: seconds of game time (real time when `realTime`)
    bool realTime = false;  ///< Wait: count real seconds, which run on while the game is paused
    float value = 0;        ///< Axis: the horizontal axis value, -1 to 1
    float x = 0;            ///< TapPoint: window pixels from the left
    float y = 0;            ///< TapPoint: window pixels from the top
    std::string text;       ///< key name, element name or file path
};

/// A parsed script, or the first malformed line.
struct Script {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  ///< 0 when the script is well formed
    std::string error;  ///< what is wrong with that line
};

/// Reads the automation language: one command a line, `#` starts a comment.
Script ParseScript(std::string_view text);

/// Reads and parses the script file at `path`. Nothing, with `error` set to a message that names
/// the file (and the line, for a malformed one), when it cannot be read or is malformed.
std::optional<Script> LoadScript(const std::string& path, std::string& error);

}  // namespace ninefold::app
