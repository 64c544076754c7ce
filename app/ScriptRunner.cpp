/*
 * Plays a parsed list of commands against a world, in between the world's frames. Instant commands
 * run back to back before the same frame; a wait or a climb sets a deadline, and later calls come
 * back to it until the clock gets there. The place in the list moves on only once a command is
 * done; a failure or a quit ends the script where it stands. A log sink gathers lines while the
 * runner lives, so the world must outlive it.
 */
#include "app/ScriptRunner.h"

#include <SDL.h>

#include <cstdio>

#include "app/NextPlatformSteering.h"
#include "app/PrefsText.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace ninefold::app {

namespace {
constexpr const char* kAxis = "Horizontal";
constexpr const char* kContinueButton = "ContinueButton";

const char* LevelName(nf::LogLevel level) {
    switch (level) {
        case nf::LogLevel::Info:
            return "info";
        case nf::LogLevel::Warning:
            return "warning";
        case nf::LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the three levels above.
    return "info";
}
}  // namespace

ScriptRunner::ScriptRunner(nf::World& world, Script script)
    : world_(world), script_(std::move(script)), log_(std::make_shared<nf::CaptureLogSink>()) {
    world_.GetLog().AddSink(log_);
}

ScriptRunner::~ScriptRunner() {
    world_.GetLog().RemoveSink(log_);
}

// Leaves `next_` on the failed command: `stopped_` is what ends the script, `failed_` only turns
// the exit code to 1.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) {
    world_.GetLog().Error("Script line {0}: {1}", command.line, why);
    failed_ = true;
    stopped_ = true;
}

void ScriptRunner::Climb() {
    // A patient player: after a fall it pays to go on whenever the lose panel lets it.
    nf::UiSystem& ui = world_.Service<nf::UiSystem>();
    if (const nf::Ref<nf::SceneObject> pay = ui.FindElement(kContinueButton)) {
        const nf::Ref<nf::Button> button = pay->GetComponent<nf::Button>();
        // A button that is missing or not interactable is passed over and looked for again on the
        // climb's next frame.
        if (button && button->interactable) ui.Click(kContinueButton);
    }
    SteerTowardNextPlatform(world_);
}

void ScriptRunner::BeforeFrame() {
    // A player acts on what the screen shows, so nothing happens before the first frame.
    if (world_.GetTime().FrameCount() == 0) return;
    while (!Finished()) {
        const nf::Time& time = world_.GetTime();
        if (waitUntil_ >= 0) {
            const double now = waitIsReal_ ? time.RealTime() : time.GameTime();
            // The tolerance ends a wait whose summed frame times miss the deadline by a rounding
            // error, which would otherwise cost one more frame.
            if (now + nf::Time::kTolerance < waitUntil_) {
                if (climbing_) Climb();
                return;
            }
            // Steering goes back to zero, so that the climb's last direction does not carry on
            // into the next commands.
            if (climbing_) Steer(world_, 0);
            climbing_ = false;
            waitUntil_ = -1;
            ++next_;
            continue;
        }
        const ScriptCommand& command = script_.commands[next_];
        if (command.kind == ScriptCommand::Kind::Wait ||
            command.kind == ScriptCommand::Kind::Climb) {
            waitIsReal_ = command.realTime;
            climbing_ = command.kind == ScriptCommand::Kind::Climb;
            // The loop meets this deadline at once: a wait of 2 s begun at 3.5 holds until 5.5, a
            // wait of 0 s ends before this same frame, and a climb already steers in it.
            waitUntil_ = (waitIsReal_ ? time.RealTime() : time.GameTime()) + command.seconds;
            continue;
        }
        if (!Run(command)) return;
        ++next_;
    }
}

bool ScriptRunner::Run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    nf::Input& input = world_.Service<nf::Input>();
    switch (command.kind) {
        // `BeforeFrame` handles these two itself and does not pass them on.
        case Kind::Wait:
        case Kind::Climb:
            break;
        case Kind::Axis:
            input.SetAxisOverride(kAxis, command.value);
            break;
        case Kind::AxisOff:
            input.ClearAxisOverride(kAxis);
            break;
        case Kind::Press:
        case Kind::Release: {
            const SDL_Keycode key = SDL_GetKeyFromName(command.text.c_str());
            // SDL's own key names are expected, such as "Space" or "Left".
            if (key == SDLK_UNKNOWN) {
                Fail(command, "unknown key \"" + command.text + "\"");
                return false;
            }
            if (command.kind == Kind::Press) {
                input.PressKey(key);
            } else {
                input.ReleaseKey(key);
            }
            break;
        }
        case Kind::TapPoint: {
            nf::UiSystem& ui = world_.Service<nf::UiSystem>();
            ui.PointerDown(command.x, command.y);
            ui.PointerUp(command.x, command.y);
            break;
        }
        case Kind::TapElement:
            if (!world_.Service<nf::UiSystem>().Click(command.text)) {
                Fail(command, "no interface element named \"" + command.text + "\" takes a tap");
                return false;
            }
            break;
        case Kind::Screenshot:
            if (!world_.Service<nf::RenderSystem>().Screenshot(command.text)) {
                Fail(command, "the screenshot could not be written to " + command.text);
                return false;
            }
            break;
        case Kind::Prefs: {
            const std::string text = PrefsText(world_.GetPrefs().ToJson());
            std::FILE* file = std::fopen(command.text.c_str(), "w");
            const bool written = file && std::fputs(text.c_str(), file) >= 0;
            if (file) std::fclose(file);
            if (!written) {
                Fail(command, "the preferences could not be written to " + command.text);
                return false;
            }
            break;
        }
        case Kind::Log:
            // `logPrinted_` outlasts the command, so a later Log prints only what is new: after 5
            // printed lines and 3 more, indexes 5 to 7.
            for (; logPrinted_ < log_->lines.size(); ++logPrinted_) {
                const nf::LogLine& line = log_->lines[logPrinted_];
                std::printf("[%s] %s\n", LevelName(line.level), line.text.c_str());
            }
            std::fflush(stdout);
            break;
        case Kind::Quit:
            // Unlike a failure, this leaves `failed_` alone, so the exit code stays 0.
            stopped_ = true;
            return false;
    }
    return true;
}

}  // namespace ninefold::app
