#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nf {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// One line written to the log.
struct LogLine {
    LogLevel level = LogLevel::Info;  ///< how serious it is
    std::string text;                 ///< the formatted text, without a level prefix
};

/// Where log lines go; a log writes every line to each of its sinks in the order they were added.
class LogSink {
public:
    virtual ~LogSink() = default;
    /// Receives one finished line.
    virtual void Write(const LogLine& line) = 0;
};

/// Writes lines to standard error, with a level prefix.
class ConsoleLogSink final : public LogSink {
public:
    void Write(const LogLine& line) override;
};

/// Appends lines to a file, flushed line by line so a crash keeps everything written before it.
class FileLogSink final : public LogSink {
public:
    /// Opens (or creates) the file for appending; a file that cannot be opened is reported on
    /// standard error and the sink then drops its lines.
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    void Write(const LogLine& line) override;

private:
    std::FILE* file_ = nullptr;
};

/// Keeps lines in memory so tests can assert on them.
class CaptureLogSink final : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    /// True when some captured line of that level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    /// How many captured lines have that level.
    int Count(LogLevel level) const;
    /// The texts of the captured lines of that level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<LogLine> lines;  ///< every line since the sink was added or last cleared
};

/// The debug log: information, warning and error lines formatted with "{0}"-style placeholders.
class Log {
public:
    /// Adds a sink; the log keeps it until it is removed.
    void AddSink(std::shared_ptr<LogSink> sink);
    /// Removes a sink added before.
    void RemoveSink(const std::shared_ptr<LogSink>& sink);
    /// When set, lines go to the sinks but not to the console sink (tests that expect errors).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    template <class... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    /// Writes a finished line.
    void Write(LogLevel level, std::string text);

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
    bool quiet_ = false;
};

}  // namespace nf
