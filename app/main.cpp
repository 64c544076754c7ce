#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/Backdrop.h"
#include "app/Certificate.h"
#include "app/Climb.h"
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/DebugPanel.h"
#include "app/Game.h"
#include "app/LevelPicture.h"
#include "app/PrefsJournal.h"
#include "app/Screens.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Showcase.h"
#include "app/Soak.h"
#ifdef NINEFOLD_PAGE
#include <emscripten.h>

#include "app/PageLink.h"
#endif
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/RegisterGameTypes.h"

namespace {

using ninefold::app::CommandLine;
using ninefold::app::ScriptRunner;

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kHeadlessDefaultFrames = 60;
// A script without --frames still ends: ten minutes of game time at most.
constexpr int kScriptFrameLimit = 60 * 600;
// A long stall (a debugger, a dragged window) must not turn into a burst of physics steps.
constexpr float kLongestFrame = 0.1f;

using Clock = std::chrono::steady_clock;

// Start-up is what a player waits through: from the start of main to the first frame drawn.
void ReportFirstFrame(nf::World& world, Clock::time_point launched) {
    const std::chrono::duration<double, std::milli> took = Clock::now() - launched;
    world.GetLog().Info("First frame drawn {0:.0f} ms after start", took.count());
}

// What plays by itself: an automation script, the climbing bot or the soak; any may be missing.
struct Driver {
    ScriptRunner* script = nullptr;
    const ninefold::app::ClimbBot* bot = nullptr;
    const ninefold::app::Soak* soak = nullptr;
};

bool FrameLimitReached(int frame, int frames, const Driver& driver) {
    if (frames >= 0) return frame >= frames;
    // A soak is as long as it was asked to be.
    if (driver.soak) return driver.soak->Finished();
    if (driver.script) return driver.script->Finished() || frame >= kScriptFrameLimit;
    if (driver.bot) return driver.bot->Finished() || frame >= kScriptFrameLimit;
    return false;
}

int Finish(nf::World& world, const CommandLine& line, const Driver& driver) {
    const ScriptRunner* script = driver.script;
    int code = script ? script->ExitCode() : 0;
    if (driver.soak && driver.soak->Summary().breaches > 0) code = 1;
    if (!line.screenshot.empty() &&
        !world.Service<nf::RenderSystem>().Screenshot(line.screenshot)) {
        code = 1;
    }
    return code;
}

int RunHeadless(nf::World& world, const CommandLine& line, const Driver& driver,
                Clock::time_point launched) {
    ScriptRunner* script = driver.script;
    nf::RenderSystem& render = world.Service<nf::RenderSystem>();
    const bool draws = !line.screenshot.empty() || script;
    if (!draws || !render.UseOffscreen(kWindowWidth, kWindowHeight)) {
        render.UseNone(kWindowWidth, kWindowHeight);
    }
    world.Service<nf::Input>().SetScreenSize(kWindowWidth, kWindowHeight);
    const bool drives = script || driver.bot || driver.soak;
    const int frames = line.frames < 0 && !drives ? kHeadlessDefaultFrames : line.frames;
    int frame = 0;
    for (; !FrameLimitReached(frame, frames, driver); ++frame) {
        if (script) script->BeforeFrame();
        if (script && script->Finished() && frames < 0) break;
        world.Step(kHeadlessFrame);
        if (world.GetTime().FrameCount() == 1) ReportFirstFrame(world, launched);
    }
    world.GetLog().Info("Ran {0} frames headless ({1:.2f} s of game time)", frame,
                        world.GetTime().GameTime());
    return Finish(world, line, driver);
}

// Hands one window event to the modules that use it: the interface gets pointers (in the
// pixels it draws in, which a high-density display makes larger than the window's) and typing,
// the input module everything (keys, sticks, held presses, focus).
void Dispatch(nf::World& world, const SDL_Event& event, SDL_Window& window) {
    nf::UiSystem& ui = world.Service<nf::UiSystem>();
    const nf::RenderSystem& render = world.Service<nf::RenderSystem>();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(&window, &width, &height);
    const float sx = width > 0 ? static_cast<float>(render.OutputWidth()) / width : 1.0f;
    const float sy = height > 0 ? static_cast<float>(render.OutputHeight()) / height : 1.0f;
    const float outW = static_cast<float>(render.OutputWidth());
    const float outH = static_cast<float>(render.OutputHeight());
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                ui.PointerDown(event.button.x * sx, event.button.y * sy);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                ui.PointerMove(event.motion.x * sx, event.motion.y * sy);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                ui.PointerUp(event.button.x * sx, event.button.y * sy);
            }
            break;
        case SDL_FINGERDOWN:
            ui.PointerDown(event.tfinger.x * outW, event.tfinger.y * outH,
                           static_cast<int>(event.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            ui.PointerMove(event.tfinger.x * outW, event.tfinger.y * outH,
                           static_cast<int>(event.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            ui.PointerUp(event.tfinger.x * outW, event.tfinger.y * outH,
                         static_cast<int>(event.tfinger.fingerId));
            break;
        case SDL_TEXTINPUT:
            ui.TextInput(event.text.text);
            break;
        case SDL_KEYDOWN:
            ui.KeyDown(event.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                world.Service<nf::Input>().SetScreenSize(event.window.data1, event.window.data2);
            }
            break;
        default:
            break;
    }
    world.Service<nf::Input>().HandleEvent(event);
}

// The window's frames, one at a time: the desktop turns them in a loop of its own, a browser
// once per animation frame (it draws nothing while a script blocks it).
class WindowLoop {
public:
    WindowLoop(nf::World& world, const CommandLine& line, const Driver& driver,
               Clock::time_point launched, SDL_Window& window)
        : world_(world),
          line_(line),
          driver_(driver),
          launched_(launched),
          window_(window),
          started_(SDL_GetPerformanceCounter()),
          last_(started_),
          frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

    // One frame; false once the game is to end.
    bool Tick() {
        if (!running_ || FrameLimitReached(frame_, line_.frames, driver_)) return false;
        ++frame_;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running_ = false;
            Dispatch(world_, event, window_);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>((now - last_) / frequency_);
        last_ = now;
        nf::Input& input = world_.Service<nf::Input>();
#ifdef NINEFOLD_PAGE
        page_.BeforeFrame(world_);
        if (input.InBackground()) return true;  // the browser calls again when it is back
#else
        if (input.InBackground()) {
            // In the background the game stands still and leaves the processor alone.
            SDL_WaitEventTimeout(nullptr, 100);
            return true;
        }
#endif
        if (driver_.script) driver_.script->BeforeFrame();
        world_.Step(std::min(seconds, kLongestFrame));
        if (world_.GetTime().FrameCount() == 1) ReportFirstFrame(world_, launched_);
#ifdef NINEFOLD_PAGE
        page_.AfterFrame(world_, (SDL_GetPerformanceCounter() - now) * 1000.0 / frequency_);
#endif
        return true;
    }

    // After the last frame: the summary and the exit code; the window is let go of.
    int End() {
        const double seconds = (SDL_GetPerformanceCounter() - started_) / frequency_;
        world_.GetLog().Info("Ran {0} frames in {1:.2f} s ({2:.1f} frames a second)", frame_,
                             seconds, seconds > 0 ? frame_ / seconds : 0.0);
        const int code = Finish(world_, line_, driver_);
        // The renderer belongs to the window: let it go before the window does.
        world_.Service<nf::RenderSystem>().UseNone(kWindowWidth, kWindowHeight);
        SDL_DestroyWindow(&window_);
        SDL_Quit();
        return code;
    }

private:
    nf::World& world_;
    const CommandLine& line_;
    const Driver& driver_;
    Clock::time_point launched_;
    SDL_Window& window_;
    Uint64 started_;
    Uint64 last_;
    double frequency_;
    bool running_ = true;
    int frame_ = 0;
#ifdef NINEFOLD_PAGE
    ninefold::app::PageLink page_;
#endif
};

// Opens the game's window and the devices that come with it; null (logged) when it cannot.
SDL_Window* OpenWindow(nf::World& world) {
    // In a browser the page sizes the canvas (the whole screen), at the screen's pixel density.
    SDL_Window* window =
        SDL_CreateWindow("Ninefold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                         kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !world.Service<nf::RenderSystem>().UseWindow(*window)) {
        world.GetLog().Error("Cannot open the game window: {0}", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    world.Service<nf::AudioSystem>().OpenDevice();
    nf::Input& input = world.Service<nf::Input>();
    input.OpenSensors();
    int width = kWindowWidth;
    int height = kWindowHeight;
    SDL_GetWindowSize(window, &width, &height);
    input.SetScreenSize(width, height);
    return window;
}

// What the player is told when the game cannot start: the files it could not read, which are
// what a broken install or a bad edit left behind.
std::string CannotStartMessage(nf::World& world, const std::string& scene,
                               const std::string& root) {
    std::string message = "The " + scene + " could not be read from " + root;
    const auto& failed = world.GetAssets().FailedFiles();
    for (std::size_t i = 0; i < failed.size(); ++i) {
        message += (i == 0 ? ": " : ", ") + failed[i];
    }
    if (!failed.empty()) message += " cannot be read";
    return message;
}

// A soak's own data folder: removed once the game has let go of it, unless it is kept to be
// looked into.
struct SoakFolder {
    std::filesystem::path path;
    bool keep = false;

    ~SoakFolder() {
        if (path.empty() || keep) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Everything a game needs from start to end, in the order it is made (and undone in reverse):
// it outlives main in a browser, whose loop calls back after main has returned.
struct Session {
    CommandLine line;
    // Made before the world, it goes after the world has closed the store.
    SoakFolder soakFolder;
    std::unique_ptr<nf::World> world;
    std::unique_ptr<ScriptRunner> runner;
    nf::Ref<ninefold::app::ClimbBot> bot;
    nf::Ref<ninefold::app::Soak> soak;
    Driver driver;
    std::unique_ptr<WindowLoop> loop;
};

#ifdef NINEFOLD_PAGE
// What the browser build's RunWindow hands back once the browser's loop has the game.
constexpr int kPlaysOnInBrowser = -1;

void BrowserFrame(void* state) {
    Session& session = *static_cast<Session*>(state);
    if (session.loop->Tick()) return;
    emscripten_cancel_main_loop();
    const int code = session.loop->End();
    {
        // Handed over when the loop began; the game is done with it now.
        const std::unique_ptr<Session> done(&session);
    }
    ninefold::app::PageLink::Ended(code);
}
#endif

// Plays in the window until the game ends, then hands back the exit code. A browser takes the
// session and plays it frame by frame after this returns.
int RunWindow(std::unique_ptr<Session> session, Clock::time_point launched) {
    nf::World& world = *session->world;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        world.GetLog().Warning("No display ({0}); running headless", SDL_GetError());
        return RunHeadless(world, session->line, session->driver, launched);
    }
    SDL_Window* window = OpenWindow(world);
    if (!window) return 1;
    session->loop =
        std::make_unique<WindowLoop>(world, session->line, session->driver, launched, *window);
#ifdef NINEFOLD_PAGE
    emscripten_set_main_loop_arg(&BrowserFrame, session.release(), 0, false);
    return kPlaysOnInBrowser;
#else
    while (session->loop->Tick()) {
    }
    return session->loop->End();
#endif
}

// The game from its command line to its exit code.
int Play(int argc, char** argv) {
    const Clock::time_point launched = Clock::now();
    std::string error;
    const auto parsed = ninefold::app::ParseCommandLine({argv + 1, argv + argc}, error);
    if (!parsed) {
        std::fprintf(stderr, "ninefold: %s\n%s", error.c_str(), ninefold::app::Usage());
        return 2;
    }
    if (parsed->help) {
        std::fputs(ninefold::app::Usage(), stdout);
        return 0;
    }
    auto session = std::make_unique<Session>();
    session->line = *parsed;
    const CommandLine& line = session->line;
    std::optional<ninefold::app::Script> script;
    if (!line.script.empty()) {
        script = ninefold::app::LoadScript(line.script, error);
        if (!script) {
            std::fprintf(stderr, "ninefold: %s\n", error.c_str());
            return 2;
        }
    }

    nf::WorldOptions options;
    options.assetsRoot = line.assetsDir.empty() ? NINEFOLD_ASSETS_DIR : line.assetsDir;
    // A soak plays a store of its own, never the player's: a fresh folder unless one is named.
    SoakFolder& soakFolder = session->soakFolder;
    if (line.soakHours && line.dataDir.empty()) {
        soakFolder.path = std::filesystem::temp_directory_path() /
                          ("ninefold-soak-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(soakFolder.path, ignored);
        options.dataRoot = soakFolder.path.string();
    }
    // A level picture, the bot's climb and the content check play no run of the player's: they
    // keep nothing unless a folder is named.
    if ((!line.levelPicture && !line.checkContent && line.scene != "climb" && !line.soakHours) ||
        !line.dataDir.empty()) {
        options.dataRoot = nf::DataFolder::DefaultRoot(line.dataDir);
    }
    if (line.seed) {
        options.randomSeed = static_cast<std::uint64_t>(*line.seed);
        options.clockSeed = static_cast<std::uint64_t>(*line.seed);
    }
    options.consoleLog = !line.checkContent;
    session->world = std::make_unique<nf::World>(options);
    nf::World& world = *session->world;
    // The crash test reads from this journal which writes the store had finished when it was
    // killed.
    if (const char* journal = std::getenv(ninefold::app::kPrefsJournalVariable);
        journal && *journal &&
        !ninefold::app::JournalPrefsWrites(world.GetPrefs(), world.GetLog(), journal)) {
        return 1;
    }
    nf::InstallEngine(world);
    ninefold::RegisterGameTypes(world.Types());
    if (line.checkContent) return ninefold::app::CheckContent(world, stdout);
    if (line.levelPicture) {
        return ninefold::app::MakeLevelPicture(
            world, {.levelId = *line.levelPicture, .out = line.out, .layers = line.layers});
    }
    if (script) session->runner = std::make_unique<ScriptRunner>(world, std::move(*script));

    bool loaded = false;
    if (line.soakHours) {
        session->soak =
            ninefold::app::LoadSoak(world, {.hours = *line.soakHours, .language = line.language});
        loaded = static_cast<bool>(session->soak);
    } else if (line.scene == "game") {
        loaded = ninefold::app::LoadGame(world, line.language);
    } else if (line.scene == "screens") {
        loaded = ninefold::app::LoadScreens(world, line.language);
    } else if (line.scene == "climb") {
        session->bot = ninefold::app::LoadClimb(
            world, {.circle = *nf::EnumFromName<ninefold::CirclesOfHell>(line.circle),
                    .levelId = line.level,
                    .language = line.language});
        loaded = static_cast<bool>(session->bot);
    } else if (line.scene == "certificate") {
        loaded = ninefold::app::LoadCertificate(
            world, *nf::EnumFromName<ninefold::CirclesOfHell>(line.circle), line.language);
    } else if (line.scene == "backdrop") {
        loaded = ninefold::app::LoadBackdrop(
            world, *nf::EnumFromName<ninefold::CirclesOfHell>(line.circle));
    } else {
        loaded = ninefold::app::LoadShowcase(
            world, line.language.empty() ? nf::Device::SystemLanguage() : line.language);
    }
    if (!loaded) {
        const std::string message = CannotStartMessage(world, line.scene, options.assetsRoot);
        world.GetLog().Error("{0}", message);
        // With a window the player may have no console: the message is shown on the screen.
        if (!line.headless) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ninefold cannot start", message.c_str(),
                                     nullptr);
        }
        return 1;
    }
    if (line.debug && !ninefold::app::AddDebugPanel(world)) return 1;
    world.GetLog().Info("Ninefold is running; progress is kept in {0}", options.dataRoot);
    session->driver = {session->runner.get(), session->bot.Get(), session->soak.Get()};
    if (!line.headless && !line.soakHours) return RunWindow(std::move(session), launched);
    const int code = RunHeadless(world, line, session->driver, launched);
    if (!soakFolder.path.empty() && code != 0) {
        soakFolder.keep = true;
        world.GetLog().Info("The soak's store is kept in {0}", soakFolder.path.string());
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const int code = Play(argc, argv);
#ifdef NINEFOLD_PAGE
    // The page waits to hear how the game ended: at once, unless the browser plays on.
    if (code == kPlaysOnInBrowser) return 0;
    ninefold::app::PageLink::Ended(code);
#endif
    return code;
}
