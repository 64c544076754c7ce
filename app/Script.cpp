/*
 * Turns script text into a list of commands, or into one error with its line number. The loader
 * reads the file and hands the text to the parser, which cuts it into lines, strips comments,
 * splits the rest into words and has each line checked and filled into a command. The first bad
 * line stops the parse and empties the command list, so a script is accepted whole or not at all.
 * Nothing is executed here.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ninefold::app {

namespace {

// A decimal number written in full. The web toolchain has no floating from_chars, so strtod
// reads it, held to what from_chars takes: no plus sign, no hexadecimal.
bool ParseNumber(const std::string& word, double& value) {
    // strtod would skip leading white space and accept a plus sign or a hexadecimal form, so these
    // are turned away beforehand.
    if (word.empty() || word.front() == '+' ||
        word.find_first_of("xX \t\n\v\f\r") != std::string::npos)
        return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The end pointer must reach the end of the word, so "1.5s" fails; the finite check rejects
    // "inf", "nan" and overflow such as 1e999.
    return end == word.c_str() + word.size() && std::isfinite(value);
}

// The line as it can be printed: a NUL byte would end the message at it, so it is written \0.
std::string Printable(std::string_view line) {
    std::string text;
    for (const char c : line) {
        if (c == '\0') {
            text += "\\0";
        } else {
            text += c;
        }
    }
    return text;
}

// Splits on any white space, so the carriage return of a CRLF line ending disappears here.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Reads one line into `command`; returns what is wrong with it, or an empty text.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    // The caller skips lines without words, so the first word exists. Each branch checks the
    // argument count before it reads further words.
    const std::string& verb = words[0];
    const std::size_t arguments = words.size() - 1;
    auto expect = [&](std::size_t count, const char* usage) -> std::string {
        return arguments == count ? std::string() : std::string("usage: ") + usage;
    };
    if (verb == "wait") {
        command.realTime = arguments == 2 && words[2] == "real";
        // Two arguments are accepted only when the second is "real"; "wait 2 fast" reaches this
        // check with two arguments and gets the usage text.
        if (!command.realTime) {
            if (auto e = expect(1, "wait SECONDS [real]"); !e.empty()) return e;
        }
        if (!ParseNumber(words[1], command.seconds) || command.seconds < 0) {
            return "wait needs a number of seconds, not \"" + words[1] + "\"";
        }
        command.kind = Kind::Wait;
    } else if (verb == "climb") {
        if (auto e = expect(1, "climb SECONDS"); !e.empty()) return e;
        if (!ParseNumber(words[1], command.seconds) || command.seconds < 0) {
            return "climb needs a number of seconds, not \"" + words[1] + "\"";
        }
        command.kind = Kind::Climb;
    } else if (verb == "axis") {
        if (auto e = expect(1, "axis VALUE (from -1 to 1) or axis off"); !e.empty()) return e;
        if (words[1] == "off") {
            command.kind = Kind::AxisOff;
            return {};
        }
        double value = 0;
        if (!ParseNumber(words[1], value) || value < -1 || value > 1) {
            return "axis needs a value from -1 to 1, not \"" + words[1] + "\"";
        }
        command.kind = Kind::Axis;
        command.value = static_cast<float>(value);
    } else if (verb == "press" || verb == "release") {
        if (auto e = expect(1, "press KEY / release KEY"); !e.empty()) return e;
        command.kind = verb == "press" ? Kind::Press : Kind::Release;
        command.text = words[1];
    } else if (verb == "tap") {
        // "tap @Play" stores "Play" as the element name. A bare "tap @" has no name, so it falls
        // through to the point form and gets the usage message.
        if (arguments == 1 && words[1].size() > 1 && words[1][0] == '@') {
            command.kind = Kind::TapElement;
            command.text = words[1].substr(1);
            return {};
        }
        if (auto e = expect(2, "tap X Y or tap @ElementName"); !e.empty()) return e;
        double x = 0;
        double y = 0;
        if (!ParseNumber(words[1], x) || !ParseNumber(words[2], y) || x < 0 || y < 0) {
            return "tap needs a point in window pixels";
        }
        command.kind = Kind::TapPoint;
        command.x = static_cast<float>(x);
        command.y = static_cast<float>(y);
    } else if (verb == "screenshot" || verb == "prefs") {
        if (auto e = expect(1, verb == "prefs" ? "prefs FILE" : "screenshot FILE"); !e.empty()) {
            return e;
        }
        command.kind = verb == "prefs" ? Kind::Prefs : Kind::Screenshot;
        command.text = words[1];
    } else if (verb == "log" || verb == "quit") {
        if (auto e = expect(0, verb == "log" ? "log" : "quit"); !e.empty()) return e;
        command.kind = verb == "log" ? Kind::Log : Kind::Quit;
    } else {
        return "unknown command \"" + verb + "\"";
    }
    return {};
}

}  // namespace

Script ParseScript(std::string_view text) {
    Script script;
    int number = 0;
    std::size_t start = 0;
    // The comparison includes the end of the text, so empty text or text ending in a newline
    // yields one last empty line. The loop still ends, because start then becomes size + 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // A NUL byte is no part of the language (a script saved as UTF-16 is full of them);
        // said here, it cannot cut a later message about the same line short.
        if (const auto nul = line.find('\0'); nul != std::string_view::npos) {
            script.errorLine = number;
            script.error = "a NUL byte at column " + std::to_string(nul + 1) + " of \"" +
                           Printable(line) + "\"";
            script.commands.clear();
            return script;
        }
        // The cut is made before the words are split, so a # starts a comment even in the middle
        // of a word, and no argument can contain one.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const auto words = Words(line);
        // Blank and comment lines are skipped only after being counted, which keeps reported line
        // numbers equal to those in the file.
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = number;
        if (std::string error = ParseLine(words, command); !error.empty()) {
            script.errorLine = number;
            script.error = std::move(error);
            script.commands.clear();
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
    // A failed folder check, as for a missing path, just yields false, and the open below then
    // reports the problem.
    std::error_code ignored;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    if (std::filesystem::is_directory(path, ignored)) {
        error = "the script " + path + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Only the input stream is tested: copying an empty file sets the fail bit on the output
    // stream, so an empty file still passes as a script without commands.
    if (!in || in.bad()) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    Script script = ParseScript(text.str());
    // Line numbers start at 1, so 0 means that no error was found.
    if (script.errorLine != 0) {
        error = path + ":" + std::to_string(script.errorLine) + ": " + script.error;
        return std::nullopt;
    }
    return script;
}

}  // namespace ninefold::app
