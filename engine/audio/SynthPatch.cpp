#include "engine/audio/SynthPatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nf {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Patches hold plain numbers only; a reference in one is an authoring mistake.
class PatchReader final : public ReadContext {
public:
    Object* Resolve(const std::string&, RefTarget) override {
        Fail("a synthesiser patch holds no references");
        return nullptr;
    }
};

std::string Check(const SynthPatch& patch) {
    if (!(patch.seconds > 0 && patch.seconds <= 30)) return "seconds: must lie in (0, 30]";
    if (patch.rate < 8000 || patch.rate > 96000) return "rate: must lie in 8000..96000";
    if (!(patch.gain >= 0 && patch.gain <= 1)) return "gain: must lie in 0..1";
    if (patch.voices.empty()) return "voices: a patch needs at least one voice";
    for (std::size_t i = 0; i < patch.voices.size(); ++i) {
        const SynthVoice& v = patch.voices[i];
        const std::string at = "voices[" + std::to_string(i) + "].";
        if (!(v.startHz > 0 && v.endHz > 0)) return at + "startHz/endHz: must be above 0";
        for (const float seconds : {v.delay, v.length, v.glide, v.attack, v.decay, v.release}) {
            if (!(seconds >= 0)) return at + "times must not be negative";
        }
        if (!(v.sustain >= 0 && v.sustain <= 1)) return at + "sustain: must lie in 0..1";
        if (!(v.level >= 0 && v.level <= 1)) return at + "level: must lie in 0..1";
        if (!(v.lowPass >= 0)) return at + "lowPass: must not be negative";
    }
    return {};
}

// Loudness at `t` seconds into a voice that sounds for `length` seconds. Decay and release fall
// along a square curve, which the ear hears as an even fade where a straight line sounds like a
// sudden drop at the end.
float Envelope(const SynthVoice& v, double t, double length) {
    double level;
    if (t < v.attack) {
        level = t / v.attack;
    } else if (t < v.attack + v.decay) {
        const double rest = 1 - (t - v.attack) / v.decay;
        level = v.sustain + (1 - v.sustain) * rest * rest;
    } else {
        level = v.sustain;
    }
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

void SynthPatch::Reflect(TypeBuilder<SynthPatch>& type) {
    type.Field("seconds", &SynthPatch::seconds)
        .Field("rate", &SynthPatch::rate)
        .Field("gain", &SynthPatch::gain)
        .Field("voices", &SynthPatch::voices);
}

bool SynthPatch::Read(const Json& json, SynthPatch& patch, std::string& error) {
    PatchReader reader;
    if (!json.is_object()) {
        error = "a synthesiser patch is a JSON object";
        return false;
    }
    SynthPatch read;
    if (!ReadFields(StaticType(), &read, json, reader)) {
        error = reader.Error();
        return false;
    }
    error = Check(read);
    if (!error.empty()) return false;
    patch = std::move(read);
    return true;
}

std::vector<float> SynthPatch::Render() const {
    const auto total = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<double> mix(total, 0.0);
    std::uint32_t noise = 0x9E3779B9u;  // fixed seed: a patch always sounds the same
    for (const SynthVoice& v : voices) {
        const auto first = static_cast<std::size_t>(std::lround(v.delay * rate));
        const double length = v.length > 0 ? v.length : seconds - v.delay;
        const double filter = v.lowPass > 0 ? 1 - std::exp(-kTwoPi * v.lowPass / rate) : 1.0;
        const double ratio = std::log(static_cast<double>(v.endHz) / v.startHz);
        double phase = 0;
        double filtered = 0;
        for (std::size_t i = first; i < total; ++i) {
            const double t = static_cast<double>(i - first) / rate;
            if (t >= length) break;
            const double glided = v.glide > 0 ? std::min(t / v.glide, 1.0) : 1.0;
            const double hz = v.startHz * std::exp(ratio * glided);
            double wave;
            switch (v.wave) {
                case SynthWave::Sine:
                    wave = std::sin(phase);
                    break;
                case SynthWave::Triangle:
                    wave = 2 / (kTwoPi / 2) * std::asin(std::sin(phase));
                    break;
                case SynthWave::Noise:
                default:
                    noise = noise * 1664525u + 1013904223u;
                    wave = static_cast<double>(noise >> 8) / (1u << 23) - 1;
                    break;
            }
            phase = std::fmod(phase + kTwoPi * hz / rate, kTwoPi);
            filtered += filter * (wave - filtered);
            mix[i] += filtered * v.level * Envelope(v, t, length);
        }
    }
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i)
        samples[i] = static_cast<float>(std::clamp(mix[i] * gain, -1.0, 1.0));
    return samples;
}

}  // namespace nf
