#pragma once

#include <memory>
#include <string>

#include "app/Script.h"

namespace nf {
class World;
class CaptureLogSink;
}  // namespace nf

namespace ninefold::app {

/// Plays an automation script against a running world, the way a player would: it holds the
/// axis, presses keys and taps through the same paths real input takes.
class ScriptRunner {
public:
    ScriptRunner(nf::World& world, Script script);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Runs the commands that are due before the next frame; call once before each frame.
    void BeforeFrame();
    /// True once every command ran, or a `quit` or a failure ended the script.
    bool Finished() const { return next_ >= script_.commands.size() || stopped_; }
    /// 0 when the script ran through, 1 when a command failed (its line is logged).
    int ExitCode() const { return failed_ ? 1 : 0; }

private:
    bool Run(const ScriptCommand& command);
    // One frame of a climb: the bot steers, and pays to go on after a fall.
    void Climb();
    void Fail(const ScriptCommand& command, const std::string& why);

    nf::World& world_;
    Script script_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;  // the time (game or real, as the wait says) at which it ends
    bool waitIsReal_ = false;
    bool climbing_ = false;  // the wait under way is a climb: the bot steers every frame
    bool stopped_ = false;
    bool failed_ = false;
    std::size_t logPrinted_ = 0;
    std::shared_ptr<nf::CaptureLogSink> log_;
};

}  // namespace ninefold::app
