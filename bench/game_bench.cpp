// The whole game against the goals a player feels:
// - start-up: the built executable launched headless to its first drawn menu frame, whole
//   process, within 300 ms (process_ms; first_frame_ms is the figure of the game's own
//   "First frame drawn" line);
// - peak memory: the real game, built as the app builds it, after ten farm tunnel runs (the
//   climbing bot steers the character up, continues or gives up after a loss, or reaches the
//   level's end, and is back in the safe area), whole process, within 120 MB
//   (peak_rss_mb; measured in a process of its own that does nothing else);
// - one frame of a run (update, physics, drawing) at 540x960 on the offscreen renderer, within
//   2 ms of processor time (ms_per_frame, and the slowest in worst_ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Climb.h"
#include "bench/BenchWorld.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/StateMachine.h"

extern char** environ;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Set in the process the memory benchmark starts for the runs themselves.
constexpr const char* kAloneVariable = "NINEFOLD_BENCH_TEN_FARM_RUNS";

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own under the system's temporary one, gone with the object.
class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-bench-XXXXXX");
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs a program with its standard output and error in `output`; its exit code, or -1.
int Run(const std::vector<std::string>& arguments, const std::filesystem::path& output,
        char** environment) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    const Scratch scratch;
    const auto script = scratch.Path() / "quit.txt";
    std::ofstream(script) << "quit\n";  // after the first frame, which the script waits for
    const auto output = scratch.Path() / "log.txt";
    const std::regex line("First frame drawn ([0-9]+) ms after start");
    double frameMs = 0;
    double processMs = 0;
    for (auto _ : state) {
        const double start = Seconds(CLOCK_MONOTONIC);
        const int code = Run({NINEFOLD_EXECUTABLE, "--headless", "--lang", "en", "--data-dir",
                              (scratch.Path() / "data").string(), "--script", script.string()},
                             output, environ);
        const double elapsed = Seconds(CLOCK_MONOTONIC) - start;
        state.SetIterationTime(elapsed);
        const std::string log = ReadAll(output);
        std::smatch found;
        if (code != 0 || !std::regex_search(log, found, line)) {
            state.SkipWithError(("the game did not reach its first frame:\n" + log).c_str());
            return;
        }
        frameMs += std::stod(found[1].str());
        processMs += elapsed * 1e3;
    }
    state.counters["process_ms"] = processMs / static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = frameMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartUpToFirstMenuFrame)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The real game as the play command builds it, drawn offscreen at the window's size, with the
// climbing bot of `--scene climb` at the controls: a returning player who starts the farm tunnel
// from the safe area, climbs it, continues or gives up after a loss and starts again.
class Game {
public:
    Game() : world(ninefold::bench::SeededGameOptions()) {
        nf::InstallEngine(world);
        ninefold::RegisterGameTypes(world.Types());
        drawn = world.Service<nf::RenderSystem>().UseOffscreen(kWidth, kHeight);
        world.Service<nf::Input>().SetScreenSize(kWidth, kHeight);
        ninefold::app::ClimbOptions options;
        options.seconds = 1e9f;  // the bot climbs for as long as it is asked to
        options.language = "en";
        bot = ninefold::app::LoadClimb(world, options);
    }

    // One frame; true when it was a frame of a run (the character climbing a tunnel).
    bool Step() {
        world.Step(kFrame);
        const bool running = InRun();
        if (running && !wasRunning_) ++runsStarted;
        wasRunning_ = running;
        return running;
    }
    bool InRun() const {
        const auto* state = ninefold::StateMachine::Instance().CurrentState();
        return dynamic_cast<const ninefold::GameState*>(state) &&
               !ninefold::GameManager::Instance().IsInSafeArea() && world.FindWithTag("Player");
    }

    nf::World world;
    nf::Ref<ninefold::app::ClimbBot> bot;
    bool drawn = false;
    int runsStarted = 0;

private:
    bool wasRunning_ = false;
};

// VmHWM of this process, in megabytes: the most of it that was ever in memory at once.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Ten runs of the farm tunnel, each to its end: the level's end, or a loss given up.
bool TenFarmRuns() {
    Game game;
    if (!game.bot) return false;
    // A run is rarely over a minute of climbing; ten of them end well within this.
    constexpr int kMostFrames = 60 * 60 * 20;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        game.Step();
        if (game.runsStarted > 10 || (game.runsStarted == 10 && !game.InRun())) return true;
    }
    return false;
}

// A process of its own does the runs, so that nothing else this program did counts.
void BM_PeakMemoryAfterTenFarmRuns(benchmark::State& state) {
    if (std::getenv(kAloneVariable)) {
        for (auto _ : state) {
            if (!TenFarmRuns()) state.SkipWithError("the ten farm runs could not be played");
        }
        std::printf("peak_rss_mb=%.1f\n", PeakResidentMegabytes());
        return;
    }
    const Scratch scratch;
    const auto output = scratch.Path() / "runs.txt";
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at)
        variables.emplace_back(*at);
    variables.push_back(std::string(kAloneVariable) + "=1");
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const std::regex figure("peak_rss_mb=([0-9.]+)");
    for (auto _ : state) {
        const double start = Seconds(CLOCK_MONOTONIC);
        const int code = Run({std::filesystem::read_symlink("/proc/self/exe").string(),
                              "--benchmark_filter=^BM_PeakMemoryAfterTenFarmRuns/"},
                             output, environment.data());
        state.SetIterationTime(Seconds(CLOCK_MONOTONIC) - start);
        const std::string log = ReadAll(output);
        std::smatch found;
        if (code != 0 || !std::regex_search(log, found, figure) ||
            log.find("ERROR OCCURRED") != std::string::npos) {
            state.SkipWithError(("the runs failed:\n" + log).c_str());
            return;
        }
        state.counters["peak_rss_mb"] = std::stod(found[1].str());
    }
}
BENCHMARK(BM_PeakMemoryAfterTenFarmRuns)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Frames of a farm run in play, each timed on this thread's processor clock; the frames between
// runs (a loss, the safe area, the menu) are played untimed. Back to back ("paced:0") the
// pictures stay in the processor's caches from one frame to the next and the processor runs at
// full speed; "paced:1" begins a frame every sixtieth of a second, as the game does, and idles
// in between, so a frame starts with cold caches and a processor that has slowed down.
void BM_FrameOfARun(benchmark::State& state) {
    Game game;
    if (!game.bot || !game.drawn) {
        state.SkipWithError("the game could not be built with an offscreen renderer");
        return;
    }
    const bool paced = state.range(0) != 0;
    double total = 0;
    double worst = 0;
    double nextFrame = Seconds(CLOCK_MONOTONIC);
    for (auto _ : state) {
        double elapsed = 0;
        for (int tries = 0; tries < 60 * 60; ++tries) {
            if (paced) {
                nextFrame += kFrame;
                const double wait = nextFrame - Seconds(CLOCK_MONOTONIC);
                if (wait > 0) {
                    usleep(static_cast<useconds_t>(wait * 1e6));
                } else {
                    nextFrame -= wait;  // behind: the next frame is a whole frame from now
                }
            }
            const bool running = game.InRun();
            const double start = Seconds(CLOCK_THREAD_CPUTIME_ID);
            const bool stillRunning = game.Step();
            elapsed = Seconds(CLOCK_THREAD_CPUTIME_ID) - start;
            if (running && stillRunning) break;
        }
        state.SetIterationTime(elapsed);
        total += elapsed;
        worst = std::max(worst, elapsed);
    }
    state.counters["ms_per_frame"] = total * 1e3 / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["runs"] = game.runsStarted;
}
BENCHMARK(BM_FrameOfARun)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
