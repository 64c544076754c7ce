#include "app/CommandLine.h"

#include <charconv>

namespace ninefold::app {

const char* Usage() {
    return "usage: ninefold [options]\n"
           "  --headless         run without a window or audio device\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame to FILE (PNG)\n"
           "  --lang en|ru       play in this language instead of the system's\n"
           "  --script FILE      play an automation script (see the README)\n"
           "  --scene NAME       open the showcase (default) or the game's screens\n"
           "  --data-dir DIR     keep the preferences store and saved files in DIR\n"
           "  --assets DIR       read the authored content from DIR\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--frames") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            int frames = 0;
            const auto [end, failure] =
                std::from_chars(text->data(), text->data() + text->size(), frames);
            if (failure != std::errc() || end != text->data() + text->size() || frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + *text + "\"";
                return std::nullopt;
            }
            line.frames = frames;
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
            if (*text != "showcase" && *text != "screens") {
                error = "--scene is showcase or screens, not \"" + *text + "\"";
                return std::nullopt;
            }
            line.scene = *text;
        } else if (arg == "--lang") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text != "en" && *text != "ru") {
                error = "--lang is en or ru, not \"" + *text + "\"";
                return std::nullopt;
            }
            line.language = *text;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace ninefold::app
