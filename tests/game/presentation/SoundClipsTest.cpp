/*
 * Loads the game's real clips through the audio system and measures their samples, without playing
 * them. The fixture's Clip fetches one and checks that it is audible and has headroom; the two
 * tests then apply the rules for short effects and for loops. The free functions supply the
 * measurements: peak, quietest stretch and largest step between neighbouring samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// Negative samples count by their size, and an empty clip gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (const float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// The quietest stretch of `seconds`, as its root-mean-square level.
float QuietestStretch(const std::vector<float>& samples, int rate, double seconds) {
    const auto window = static_cast<std::size_t>(seconds * rate);
    float quietest = 1;
    // Windows overlap by half, so a silence of one and a half windows is sure to fill one
    // completely: 0.375 s for a window of 0.25 s. The window must span at least two samples for
    // the loop to advance, and a clip shorter than one window gives 1.
    for (std::size_t at = 0; at + window <= samples.size(); at += window / 2) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += samples[i] * samples[i];
        quietest = std::min(quietest, static_cast<float>(std::sqrt(sum / window)));
    }
    return quietest;
}

// Serves as the clip's own measure of how abrupt its waveform gets.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

class SoundClips : public ::testing::Test {
protected:
    const nf::AudioClip& Clip(const char* name) {
        const auto clip = world->Service<nf::AudioSystem>().Clip(name);
        // EXPECT is used because the ASSERT macros need a function returning void.
        EXPECT_FALSE(clip->IsSilent()) << name;
        EXPECT_GT(Peak(clip->Samples()), 0.2f) << name << " is heard";
        EXPECT_LT(Peak(clip->Samples()), 0.95f) << name << " keeps headroom";
        return *clip;
    }
    TestWorld world;
};

TEST_F(SoundClips, EffectsAreShortAndOpenAndCloseOnSilence) {
    for (const char* name : {"win", "respawn", "click", "openPanel", "coins", "demonPick", "death",
                             "jump", "manaPick", "no_organic", "openMenuSound", "organic", "shot",
                             "shopBuy", "stoneDemon_Jump", "tapButtonSound"}) {
        const nf::AudioClip& clip = Clip(name);
        EXPECT_LT(clip.Seconds(), 2.0) << name;
        // A sample far from zero at either end would be heard as a click when the sound starts or
        // stops.
        EXPECT_LT(std::fabs(clip.Samples().front()), 0.01f) << name;
        EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f) << name;
    }
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(SoundClips, TracksAndFlightLoopsRepeatWithoutASeamOrAGap) {
    const struct {
        const char* name;
        double atLeast;
    } loops[] = {{"safeZoneTrack", 20},
                 {"levelTrack1", 15},
                 {"levelTrack2", 15},
                 {"blueDemonFlyLoop", 1},
                 {"redDemonFlyLoop", 1}};
    for (const auto& loop : loops) {
        const nf::AudioClip& clip = Clip(loop.name);
        const std::vector<float>& samples = clip.Samples();
        EXPECT_GE(clip.Seconds(), loop.atLeast) << loop.name;
        // On repeat the last sample is followed by the first. If that step is no larger than one
        // already inside the clip, the seam does not stand out.
        EXPECT_LE(std::fabs(samples.front() - samples.back()), LargestStep(samples))
            << loop.name << ": the end flows into the start";
        EXPECT_GT(QuietestStretch(samples, clip.SampleRate(), 0.25), 0.01f)
            << loop.name << " never falls silent";
    }
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace ninefold
