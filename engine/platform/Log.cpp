/*
 * Passes each finished log line to the sinks in the order they were added. The log pairs the text
 * with its level, and the sinks print it to standard error, append it to a file or keep it in
 * memory for later queries. The console and file sinks share one level prefix, so their lines look
 * alike.
 */
#include "engine/platform/Log.h"

#include <algorithm>

namespace nf {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}
}  // namespace

void ConsoleLogSink::Write(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", Prefix(line.level), line.text.c_str());
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
    if (!file_) std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogLine& line) {
    // The constructor leaves the handle null when opening failed.
    if (!file_) return;
    std::fprintf(file_, "[%s] %s\n", Prefix(line.level), line.text.c_str());
    std::fflush(file_);
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int CaptureLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

std::vector<std::string> CaptureLogSink::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    // Matches by pointer and drops every entry of that sink; an unknown sink changes nothing.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::Write(LogLevel level, std::string text) {
    const LogLine line{level, std::move(text)};
    // Looping over a copy lets a sink add or remove sinks while it writes, and keeps each one
    // alive until the loop ends.
    for (const auto& sink : std::vector<std::shared_ptr<LogSink>>(sinks_)) {
        if (quiet_ && dynamic_cast<ConsoleLogSink*>(sink.get())) continue;
        sink->Write(line);
    }
}

}  // namespace nf
