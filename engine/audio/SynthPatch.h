#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Limits.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Serialize.h"

namespace nf {

class Log;

/// What an authored sound may ask for (assets/README.md lists them for authors). A patch is
/// made whole the first time it plays and a music loop while it plays, so these keep both within
/// a frame's means.
inline constexpr Limit kSynthSeconds{0, 30};       ///< a patch's length, seconds
inline constexpr Limit kSynthRate{8000, 48000};    ///< samples per second
inline constexpr Limit kSynthVoices{1, 16};        ///< voices of a patch or a music part
inline constexpr Limit kSynthVoiceSeconds{0, 60};  ///< a patch's voices' lengths added up
inline constexpr Limit kSynthTime{0, 30};          ///< every time of a voice, seconds
inline constexpr Limit kSynthHz{1, 24000};         ///< pitches, hertz
inline constexpr Limit kSynthLowPass{0, 24000};    ///< a low-pass cut-off, hertz (0: none)

/// The shape of a synthesiser voice's wave.
NF_ENUM(SynthWave, Sine, Triangle, Noise)

/// One voice of a synthesised sound: a wave whose pitch glides and whose loudness follows an
/// attack-decay-sustain-release envelope.
struct SynthVoice {
    NF_RECORD(SynthVoice)
    static void Reflect(TypeBuilder<SynthVoice>& type);

    SynthWave wave = SynthWave::Sine;  ///< the wave shape
    float delay = 0;                   ///< seconds after the clip's start before this voice sounds
    float length = 0;                  ///< seconds it sounds; 0: until the end of the clip
    float startHz = 440;               ///< pitch at the start, in hertz
    float endHz = 440;                 ///< pitch it glides to, in hertz
    float glide = 0;        ///< seconds the glide takes (evenly in musical pitch); 0: no glide
    float attack = 0.005f;  ///< seconds from silence to full loudness
    float decay = 0.05f;    ///< seconds from full loudness down to the sustain level
    float sustain = 0.5f;   ///< loudness held after the decay, 0..1
    float release = 0.05f;  ///< seconds of fading to silence at the end of the voice
    float level = 1;        ///< loudness of the voice in the mix, 0..1
    float lowPass = 0;      ///< cut-off of a gentle low-pass filter in hertz; 0: none

    /// The first value out of its range, as "field: why", or empty when the voice is sound.
    std::string Problem() const;
    /// Adds the voice to `mix` (samples at `rate`), sounding for `seconds` from sample `first`
    /// with its pitches multiplied by `pitch`. Past the end of `mix` it carries on from the
    /// start when `wrap` is set (a loop), else it is cut. `noise` is the noise wave's state.
    void MixInto(std::vector<double>& mix, std::size_t first, double seconds, int rate,
                 double pitch, bool wrap, std::uint32_t& noise) const;
};

/// An authored sound made at load time from one or more voices (assets/audio/NAME.json).
struct SynthPatch {
    NF_RECORD(SynthPatch)
    static void Reflect(TypeBuilder<SynthPatch>& type);

    float seconds = 0.2f;            ///< length of the clip
    int rate = 44100;                ///< samples per second
    float gain = 0.8f;               ///< loudness of the whole mix, 0..1
    std::vector<SynthVoice> voices;  ///< sounded together, each from its own delay

    /// Reads a patch from JSON; false with the reason (and the key) in `error`.
    static bool Read(const Json& json, SynthPatch& patch, std::string& error);
    /// How many samples `Render` makes.
    std::size_t Length() const;
    /// The mono samples the patch makes.
    std::vector<float> Render() const;
};

}  // namespace nf
