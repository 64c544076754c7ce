#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ninefold::app {

/// What the command line asked for.
struct CommandLine {
    bool headless = false;         ///< no window and no audio device
    int frames = -1;               ///< stop after this many frames; -1 runs until closed
    std::string dataDir;           ///< the persistent data folder; empty for the default
    std::string assetsDir;         ///< the authored content; empty for the built-in path
    std::string screenshot;        ///< write the last frame to this PNG file when the run ends
    std::string language;          ///< "en" or "ru" instead of the system's language; empty for it
    std::string script;            ///< an automation script to play
    std::string scene = "game";    ///< "game", "showcase", "screens", "backdrop" or "climb"
    std::string circle = "First";  ///< the circle the backdrop scene shows and the bot climbs
    std::optional<int> level;      ///< the catalogue level the bot climbs instead of the farm's
    std::optional<int> seed;       ///< every random draw from this seed, so a run can be replayed
    bool help = false;             ///< print the usage and stop
    bool debug = false;            ///< developer tools: the tester's panel on F1
    std::optional<int> levelPicture;  ///< draw this level into `out` instead of playing
    std::string out;                  ///< the level picture's PNG file
    int layers = -1;                  ///< layers in the level picture; -1 until the level ends
    bool checkContent = false;        ///< list every problem of the assets folder and stop
    std::optional<double> soakHours;  ///< bots play every tunnel for this much game time
};

/// Reads the arguments; on a malformed command line returns nothing and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

/// The usage text.
const char* Usage();

}  // namespace ninefold::app
