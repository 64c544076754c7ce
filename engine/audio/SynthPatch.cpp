/*
 * Turns an authored patch into samples. Reading checks the patch's numbers against their limits
 * before handing it over; rendering then adds its voices one after another into a mix of doubles,
 * and applies the gain and clamps at the end. Mixing leans on that check, since it divides by the
 * rate and by the start pitch untested. The noise state passes from voice to voice, so their order
 * is part of the result.
 */
#include "engine/audio/SynthPatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nf {

namespace {

constexpr double kTwoPi = 6.283185307179586;

std::string Check(const SynthPatch& patch) {
    std::string problem = LimitProblem("seconds", patch.seconds, kSynthSeconds);
    if (problem.empty()) problem = LimitProblem("rate", patch.rate, kSynthRate);
    if (!problem.empty()) return problem;
    // The limit on seconds admits 0, so an empty clip is refused here. The negated comparison
    // refuses a NaN too, as does the one for the gain.
    if (!(patch.seconds > 0)) return "seconds: must be above 0";
    if (!(patch.gain >= 0 && patch.gain <= 1)) return "gain: must lie in 0..1";
    if (patch.voices.empty()) return "voices: a patch needs at least one voice";
    problem = LimitProblem("voices", patch.voices.size(), kSynthVoices);
    if (!problem.empty()) return problem;
    double sounding = 0;
    for (std::size_t i = 0; i < patch.voices.size(); ++i) {
        const SynthVoice& v = patch.voices[i];
        problem = v.Problem();
        if (!problem.empty()) return "voices[" + std::to_string(i) + "]." + problem;
        const double rest = static_cast<double>(patch.seconds) - v.delay;
        // Counts only what the clip leaves room for: in a 2 s patch, a voice delayed 0.5 s counts
        // 1.5 s whether its length is 3 or 0, and one delayed 2 s counts nothing.
        if (rest > 0) sounding += v.length > 0 ? std::min<double>(v.length, rest) : rest;
    }
    // The whole patch is made at once the first time it plays, so what its voices sound
    // together is what that first play costs.
    return LimitProblem("voices (seconds sounded, added up)", sounding, kSynthVoiceSeconds);
}

// Loudness at `t` seconds into a voice that sounds for `length` seconds. Decay and release fall
// along a square curve, which the ear hears as an even fade where a straight line sounds like a
// sudden drop at the end.
float Envelope(const SynthVoice& v, double t, double length) {
    double level;
    // A zero attack or decay never passes its test, so neither division meets a zero. With attack
    // 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives rest 0.5 and level 0.5 + 0.5 * 0.25 = 0.625.
    if (t < v.attack) {
        level = t / v.attack;
    } else if (t < v.attack + v.decay) {
        const double rest = 1 - (t - v.attack) / v.decay;
        level = v.sustain + (1 - v.sustain) * rest * rest;
    } else {
        level = v.sustain;
    }
    // The release scales whatever level the stages above reached, so a voice shorter than its
    // attack still fades out. When the release outlasts the voice this start is negative, and the
    // fade is under way from the first sample.
    const double releaseStart = length - v.release;
    if (t > releaseStart) {
        const double rest = v.release > 0 ? std::max(0.0, (length - t) / v.release) : 0.0;
        level *= rest * rest;
    }
    return static_cast<float>(level);
}

}  // namespace

void SynthVoice::Reflect(TypeBuilder<SynthVoice>& type) {
    type.Field("wave", &SynthVoice::wave)
        .Field("delay", &SynthVoice::delay)
        .Field("length", &SynthVoice::length)
        .Field("startHz", &SynthVoice::startHz)
        .Field("endHz", &SynthVoice::endHz)
        .Field("glide", &SynthVoice::glide)
        .Field("attack", &SynthVoice::attack)
        .Field("decay", &SynthVoice::decay)
        .Field("sustain", &SynthVoice::sustain)
        .Field("release", &SynthVoice::release)
        .Field("level", &SynthVoice::level)
        .Field("lowPass", &SynthVoice::lowPass);
}

std::string SynthVoice::Problem() const {
    const struct {
        const char* key;
        float value;
        Limit limit;
    } numbers[] = {
        {"startHz", startHz, kSynthHz},      {"endHz", endHz, kSynthHz},
        {"delay", delay, kSynthTime},        {"length", length, kSynthTime},
        {"glide", glide, kSynthTime},        {"attack", attack, kSynthTime},
        {"decay", decay, kSynthTime},        {"release", release, kSynthTime},
        {"sustain", sustain, {0, 1}},        {"level", level, {0, 1}},
        {"lowPass", lowPass, kSynthLowPass},
    };
    // Stops at the first value out of range, so the order of the table decides which one is
    // reported.
    for (const auto& number : numbers) {
        std::string problem = LimitProblem(number.key, number.value, number.limit);
        if (!problem.empty()) return problem;
    }
    return {};
}

void SynthVoice::MixInto(std::vector<double>& mix, std::size_t first, double seconds, int rate,
                         double pitch, bool wrap, std::uint32_t& noise) const {
    const std::size_t total = mix.size();
    if (total == 0 || (!wrap && first >= total)) return;
    // Share of the gap to the new value that the filter closes each sample: about 0.13 for 1000 Hz
    // at a rate of 44100, and 1 lets the wave through unchanged.
    const double filter = lowPass > 0 ? 1 - std::exp(-kTwoPi * lowPass / rate) : 1.0;
    const double fromHz = startHz * pitch;
    // Working in logarithms makes equal times cover equal musical intervals: from 440 to 880 Hz,
    // half the glide reaches about 622 Hz. The ratio leaves out the note's pitch, so a transposed
    // voice glides over the same interval.
    const double ratio = std::log(static_cast<double>(endHz) / startHz);
    const double settledHz = fromHz * std::exp(ratio);  // where the glide ends
    double phase = 0;
    double filtered = 0;
    for (std::size_t k = 0;; ++k) {
        const double t = static_cast<double>(k) / rate;
        if (t >= seconds) break;
        std::size_t i = first + k;
        if (i >= total) {
            if (!wrap) break;
            // The remainder also covers a start beyond the end and a voice longer than the loop,
            // which adds onto itself on each pass. With 100 samples, first 90 and k 15 land on
            // sample 5.
            i %= total;
        }
        const double hz =
            glide > 0 && t < glide ? fromHz * std::exp(ratio * (t / glide)) : settledHz;
        double value;
        switch (wave) {
            case SynthWave::Sine:
                value = std::sin(phase);
                break;
            case SynthWave::Triangle:
                // Straight segments through the sine's peaks and zeros: what the arcsine of the
                // sine gives, for a fraction of the work.
                value = phase < kTwoPi / 4       ? phase / (kTwoPi / 4)
                        : phase < kTwoPi * 3 / 4 ? 2 - phase / (kTwoPi / 4)
                                                 : phase / (kTwoPi / 4) - 4;
                break;
            case SynthWave::Noise:
            default:
                // Unsigned overflow wraps by definition, which the sequence relies on. The top 24
                // bits are scaled to -1 up to just under 1, and the state stays with the caller,
                // so the next noise voice continues the sequence instead of repeating it.
                noise = noise * 1664525u + 1013904223u;
                value = static_cast<double>(noise >> 8) / (1u << 23) - 1;
                break;
        }
        phase += kTwoPi * hz / rate;
        // The triangle's segments need a phase within one turn. A high pitch at a low rate can
        // advance several turns in one sample, so a single subtraction would not be enough.
        if (phase >= kTwoPi) phase = std::fmod(phase, kTwoPi);
        filtered += filter * (value - filtered);
        mix[i] += filtered * level * Envelope(*this, t, seconds);
    }
}

void SynthPatch::Reflect(TypeBuilder<SynthPatch>& type) {
    type.Field("seconds", &SynthPatch::seconds)
        .Field("rate", &SynthPatch::rate)
        .Field("gain", &SynthPatch::gain)
        .Field("voices", &SynthPatch::voices);
}

bool SynthPatch::Read(const Json& json, SynthPatch& patch, std::string& error) {
    // Filled and checked apart, so the caller's patch stays untouched when either step fails.
    SynthPatch read;
    if (!ReadRecord(json, read, error, "a synthesiser patch")) return false;
    error = Check(read);
    if (!error.empty()) return false;
    patch = std::move(read);
    return true;
}

std::size_t SynthPatch::Length() const {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

std::vector<float> SynthPatch::Render() const {
    const std::size_t total = Length();
    std::vector<double> mix(total, 0.0);
    std::uint32_t noise = 0x9E3779B9u;  // fixed seed: a patch always sounds the same
    for (const SynthVoice& v : voices) {
        const auto first = static_cast<std::size_t>(std::lround(v.delay * rate));
        // A voice without a length lasts until the clip ends; if its delay reaches past that, the
        // seconds are not positive and nothing is mixed.
        v.MixInto(mix, first, v.length > 0 ? v.length : seconds - v.delay, rate, 1, false, noise);
    }
    std::vector<float> samples(total);
    // Clamping waits for the finished sum, so voices may exceed 1 together in the mix and still be
    // brought back by the gain.
    for (std::size_t i = 0; i < total; ++i)
        samples[i] = static_cast<float>(std::clamp(mix[i] * gain, -1.0, 1.0));
    return samples;
}

}  // namespace nf
