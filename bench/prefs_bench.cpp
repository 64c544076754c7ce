// The preferences store against its goals: a get within 1 µs, a set within 60 µs (median), and no
// single call of a busy mixed run above 1 ms, on a real file store.
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A store in a fresh folder under the system's temporary directory, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        static std::atomic<int> count{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("ninefold-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::remove_all(dir_);
        prefs_.emplace(log_, (dir_ / "prefs.db").string());
        for (int i = 0; i < 100; ++i) {
            prefs_->SetInt(Key(i), i);
            prefs_->SetString(Key(i) + ".name", "value " + std::to_string(i));
        }
    }
    ~BenchStore() {
        prefs_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    static std::string Key(int i) { return "key" + std::to_string(i); }
    nf::Prefs& Prefs() { return *prefs_; }

private:
    std::filesystem::path dir_;
    nf::Log log_;
    std::optional<nf::Prefs> prefs_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back(BenchStore::Key(i));
    return keys;
}

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore store;
    const auto keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Prefs().GetInt(keys[i++ % keys.size()]));
    }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    BenchStore store;
    std::vector<std::string> keys = Keys();
    for (auto& key : keys)
        key += ".name";
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Prefs().GetString(keys[i++ % keys.size()]));
    }
}
BENCHMARK(BM_PrefsGetString);

// Besides the mean, each set is timed alone so that the median (the goal) and the worst show.
void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore store;
    const auto keys = Keys();
    std::vector<double> micros;
    int i = 0;
    // Each set changes the value: an unchanged value would skip the disk.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.Prefs().SetInt(keys[static_cast<size_t>(i % 100)], i);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        ++i;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

// 100,000 calls of a plausible frame mix (mostly gets, a fair share of sets of all three types, a
// few deletes and flushes), each timed alone; the counters give the median call, the median set,
// the 99th and 99.9th percentiles and the worst single call in microseconds. Run it on a busy
// machine too: the worst call is what a frame feels.
void BM_PrefsMixedWorstCall(benchmark::State& state) {
    constexpr int kCalls = 100000;
    BenchStore store;
    const auto keys = Keys();
    std::vector<double> micros;
    std::vector<double> setMicros;
    micros.reserve(kCalls);
    setMicros.reserve(kCalls);
    for (auto _ : state) {
        micros.clear();
        setMicros.clear();
        for (int i = 0; i < kCalls; ++i) {
            const std::string& key = keys[static_cast<size_t>((i * 7) % 100)];
            bool isSet = true;
            const auto start = std::chrono::steady_clock::now();
            switch (i % 20) {
                case 0:
                case 1:
                case 2:
                    store.Prefs().SetInt(key, i);
                    break;
                case 3:
                    store.Prefs().SetFloat(key + ".f", static_cast<float>(i) * 0.5f);
                    break;
                case 4:
                    store.Prefs().SetString(key + ".name", "value " + std::to_string(i));
                    break;
                case 5:
                    isSet = false;
                    store.Prefs().DeleteKey(key + ".f");
                    break;
                case 6:
                    isSet = false;
                    if (i % 1000 == 6) {
                        store.Prefs().Flush();
                    } else {
                        benchmark::DoNotOptimize(store.Prefs().HasKey(key));
                    }
                    break;
                default:
                    isSet = false;
                    benchmark::DoNotOptimize(store.Prefs().GetInt(key));
                    break;
            }
            const auto end = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(end - start).count();
            micros.push_back(us);
            if (isSet) setMicros.push_back(us);
        }
    }
    std::sort(micros.begin(), micros.end());
    std::sort(setMicros.begin(), setMicros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["median_set_us"] = setMicros[setMicros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_PrefsMixedWorstCall)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
