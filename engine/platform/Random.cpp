#include "engine/platform/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace nf {

namespace {

// Streams keep the shared source and the clock generators apart even when seeded alike.
constexpr uint64_t kSharedStream = 0x5851f42d4c957f2dULL;
constexpr uint64_t kClockStream = 0x14057b7ef767814fULL;

// SplitMix64's finaliser: spreads nearby seeds (consecutive clock readings) far apart.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

int RangeOf(Pcg32& generator, int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span of any two ints fits in 32 unsigned bits; computed there it cannot overflow.
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(min);
    return static_cast<int>(static_cast<uint32_t>(min) + generator.Below(span));
}

}  // namespace

void Pcg32::Seed(uint64_t state, uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    Next();
    state_ += state;
    Next();
}

uint32_t Pcg32::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

uint32_t Pcg32::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased, and it rarely needs a division.
    uint64_t product = static_cast<uint64_t>(Next()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(Next()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32u);
}

float UnitFloat(uint32_t bits) {
    // 24 bits is all a float holds in [0.5, 1]; dividing by 2^24 - 1 makes both ends reachable,
    // and dividing in double keeps the largest draws below 1 from rounding up to it.
    return static_cast<float>(static_cast<double>(bits >> 8u) / 16777215.0);
}

uint64_t ClockSeed() {
    static std::atomic<uint64_t> calls{0};
    const auto wall =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return Mix(wall ^ Mix(steady + calls.fetch_add(1, std::memory_order_relaxed)));
}

Random::Random() : Random(ClockSeed()) {}

Random::Random(uint64_t seed) : generator_(seed, kSharedStream) {}

void Random::Seed(uint64_t seed) {
    generator_.Seed(seed, kSharedStream);
}

int Random::Range(int min, int maxExclusive) {
    return RangeOf(generator_, min, maxExclusive);
}

float Random::Range(float min, float max) {
    if (!fed_.empty()) {
        const float value = fed_.front();
        fed_.pop_front();
        return std::clamp(value, std::min(min, max), std::max(min, max));
    }
    return std::lerp(min, max, Value());
}

void Random::Feed(const std::vector<float>& values) {
    fed_.insert(fed_.end(), values.begin(), values.end());
}

float Random::Value() {
    return UnitFloat(generator_.Next());
}

ClockRandom::ClockRandom() : ClockRandom(ClockSeed()) {}

ClockRandom::ClockRandom(uint64_t seed) : generator_(seed, kClockStream) {}

int ClockRandom::Next(int maxExclusive) {
    return RangeOf(generator_, 0, maxExclusive);
}

int ClockRandom::Next(int min, int maxExclusive) {
    return RangeOf(generator_, min, maxExclusive);
}

}  // namespace nf
