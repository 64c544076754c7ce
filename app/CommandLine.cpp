/*
 * Turns the argument list into a CommandLine in two stages: the loop reads each option and its
 * value, then the finished line is checked for options that do not fit together, so their order
 * does not matter. The first problem ends the parse with an empty result and its message in error.
 * The defaults of CommandLine mark options that were not given, and the later checks rely on them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/common/GameTypes.h"

namespace ninefold::app {

namespace {

// A whole number written in full, at least `least`.
bool ReadWholeNumber(const std::string& text, int least, int& number) {
    // from_chars takes no leading space or plus sign and reports overflow. The end test refuses
    // trailing text: "12x" reads 12 but stops at the x. "-1" reads well and then fails a least of
    // 0.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failure == std::errc() && end == text.data() + text.size() && number >= least;
}

// A positive decimal number written in full. (The web toolchain has no floating from_chars.)
bool ReadPositiveNumber(const std::string& text, double& number) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod also reads "inf" and "nan", which isfinite refuses, as it does an overflow such as
    // "1e999". "0.5" passes, while "1.5h" stops before the h and fails.
    number = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(number) && number > 0;
}

}  // namespace

// One literal joined from adjacent pieces, so the caller must not free it. Options are matched by
// hand in ParseCommandLine; a change there needs its line here.
const char* Usage() {
    return "usage: ninefold [options]\n"
           "  --headless         run without a window or audio device\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame to FILE (PNG)\n"
           "  --lang en|ru       play in this language instead of the system's\n"
           "  --script FILE      play an automation script (see the README)\n"
           "  --scene NAME       open the game (default), the engine showcase, the screens, a\n"
           "                     circle's level backdrop (backdrop), a bot's 60-second climb of\n"
           "                     a farm tunnel (climb) or a circle's completion certificate\n"
           "                     (certificate)\n"
           "  --circle NAME      the circle the backdrop, the climb or the certificate shows,\n"
           "                     First (default) to Ninth\n"
           "  --level ID         the catalogue level the bot climbs instead of the circle's farm\n"
           "                     tunnel\n"
           "  --seed N           draw every random number from seed N: with --headless the\n"
           "                     same command plays the same run again\n"
           "  --data-dir DIR     keep the preferences store and saved files in DIR\n"
           "  --assets DIR       read the authored content from DIR\n"
           "  --debug            developer tools: F1 shows the tester's panel\n"
           "  --level-picture ID --out FILE [--layers N]\n"
           "                     stream level ID headless and draw all its layers into FILE "
           "(PNG)\n"
           "  --check-content    read every file of the assets folder, list each problem and\n"
           "                     stop: exit 1 when there is any error\n"
           "  --soak HOURS       bots play every tunnel of every circle headless for HOURS of\n"
           "                     game time, checking after each frame what must always hold:\n"
           "                     exit 1 when anything broke\n";
}

// The list must start at the first option: a program name would be refused as an unknown argument.
// An option given twice keeps its last value. On success error is left as it was.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the value, so the loop's own increment then passes it. Whatever comes next
        // is taken as the value: "--frames --headless" fails as a bad number, not a missing one.
        // The pointer looks into args and stays good while args is unchanged.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // The option's value as a whole number of at least `least`; nothing, with the error
        // saying what the option `needs`, when it is missing or not such a number.
        auto number = [&](int least, const char* needs) -> std::optional<int> {
            // A missing value has already set the error.
            const std::string* text = value();
            if (!text) return std::nullopt;
            int read = 0;
            if (!ReadWholeNumber(*text, least, read)) {
                // For "--layers 0" this reads: --layers needs a whole number of layers above 0,
                // not "0".
                error = arg + " needs " + needs + ", not \"" + *text + "\"";
                return std::nullopt;
            }
            return read;
        };
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a wrong argument after it still fails the whole line.
            line.help = true;
        } else if (arg == "--frames") {
            // 0 is allowed; the -1 that means no limit cannot be typed and comes from the default
            // alone.
            const auto frames = number(0, "a whole number of frames");
            if (!frames) return std::nullopt;
            line.frames = *frames;
        } else if (arg == "--data-dir") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            line.dataDir = *text;
        } else if (arg == "--assets") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            line.assetsDir = *text;
        } else if (arg == "--screenshot") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            line.screenshot = *text;
        } else if (arg == "--script") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            line.script = *text;
        } else if (arg == "--scene") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text != "game" && *text != "showcase" && *text != "screens" &&
                *text != "backdrop" && *text != "climb" && *text != "certificate") {
                error =
                    "--scene is game, showcase, screens, backdrop, climb or certificate, not \"" +
                    *text + "\"";
                return std::nullopt;
            }
            line.scene = *text;
        } else if (arg == "--circle") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            // Checked here but kept as text, so a typed circle that gets through is a name
            // EnumFromName knows.
            if (!nf::EnumFromName<CirclesOfHell>(*text)) {
                error = "--circle is one of First to Ninth, not \"" + *text + "\"";
                return std::nullopt;
            }
            line.circle = *text;
        } else if (arg == "--level") {
            // An empty result here is a failed read, not an absent option.
            line.level = number(0, "a level id");
            if (!line.level) return std::nullopt;
        } else if (arg == "--seed") {
            line.seed = number(0, "a whole number");
            if (!line.seed) return std::nullopt;
        } else if (arg == "--lang") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text != "en" && *text != "ru") {
                error = "--lang is en or ru, not \"" + *text + "\"";
                return std::nullopt;
            }
            line.language = *text;
        } else if (arg == "--debug") {
            line.debug = true;
        } else if (arg == "--soak") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            double hours = 0;
            if (!ReadPositiveNumber(*text, hours)) {
                error = "--soak needs a number of hours above 0, not \"" + *text + "\"";
                return std::nullopt;
            }
            line.soakHours = hours;
        } else if (arg == "--check-content") {
            line.checkContent = true;
        } else if (arg == "--level-picture") {
            line.levelPicture = number(0, "a level id");
            if (!line.levelPicture) return std::nullopt;
        } else if (arg == "--out") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            line.out = *text;
        } else if (arg == "--layers") {
            // The least of 1 keeps typed values apart from the -1 default, which the last check
            // uses to tell whether --layers was given.
            const auto layers = number(1, "a whole number of layers above 0");
            if (!layers) return std::nullopt;
            line.layers = *layers;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // An empty value after --out counts as missing too.
    if (line.levelPicture && line.out.empty()) {
        error = "--level-picture needs --out FILE";
        return std::nullopt;
    }
    // The default scene is game, so --level alone fails as well; --scene climb may come before or
    // after it.
    if (line.level && line.scene != "climb") {
        error = "--level belongs to --scene climb";
        return std::nullopt;
    }
    // An explicit --scene game passes, since it equals the default. --seed, --frames and
    // --headless are not refused.
    if (line.soakHours && (line.scene != "game" || line.level || line.levelPicture ||
                           line.checkContent || !line.script.empty())) {
        error =
            "--soak plays by itself: no --scene, --level, --level-picture, --check-content "
            "or --script with it";
        return std::nullopt;
    }
    // "--level-picture 3 --out a.png" passes both picture checks, while "--out a.png" alone stops
    // here.
    if (!line.levelPicture && (!line.out.empty() || line.layers >= 0)) {
        error = "--out and --layers belong to --level-picture";
        return std::nullopt;
    }
    return line;
}

}  // namespace ninefold::app
