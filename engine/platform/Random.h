#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace nf {

/// PCG32 (XSH-RR, 64-bit state): small, fast and statistically sound; the engine's one generator.
class Pcg32 {
public:
    /// Seeds the generator with a state and a stream selector (any values).
    Pcg32(uint64_t state, uint64_t stream) { Seed(state, stream); }
    /// Restarts the sequence as the two-argument constructor would.
    void Seed(uint64_t state, uint64_t stream);
    /// The next 32 random bits.
    uint32_t Next();
    /// An unbiased draw in [0, bound), or 0 for a bound of 0.
    uint32_t Below(uint32_t bound);

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

/// Maps 32 random bits onto [0, 1] evenly, both ends reachable.
float UnitFloat(uint32_t bits);

/// A seed from the clock, different for every call even within one clock tick.
uint64_t ClockSeed();

/// The shared random source of a world: integers with an exclusive upper bound, floats with both
/// ends included.
class Random {
public:
    /// Seeded from the clock.
    Random();
    /// Seeded with a fixed value, for repeatable runs.
    explicit Random(uint64_t seed);
    /// Restarts the sequence from a seed; the same seed always gives the same draws.
    void Seed(uint64_t seed);
    /// An integer in [min, maxExclusive), or min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    float Value();
    /// Makes the next float ranges return these values as they stand (kept within the range
    /// asked for), oldest first, before the generator is asked again: a draw exactly on an edge
    /// of a table is otherwise out of reach.
    void Feed(const std::vector<float>& values);

private:
    Pcg32 generator_;
    std::deque<float> fed_;
};

/// A general-purpose generator seeded from the clock unless given a seed.
class ClockRandom {
public:
    /// Seeded from the clock.
    ClockRandom();
    /// Seeded with a fixed value, for repeatable runs.
    explicit ClockRandom(uint64_t seed);
    /// An integer in [0, maxExclusive), or 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    /// An integer in [min, maxExclusive), or min when maxExclusive <= min.
    int Next(int min, int maxExclusive);

private:
    Pcg32 generator_;
};

}  // namespace nf
