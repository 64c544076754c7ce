#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SynthPatch.h"
#include "engine/core/Object.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeInfo.h"

namespace nf {

class Log;
class MusicRender;

/// A sound to play: samples made in code or synthesised from an authored patch
/// (assets/audio/NAME.json: a music loop when it has a "tempo", else a synthesiser patch), or a
/// WAV or OGG file (assets/audio/NAME.wav, NAME.ogg) that the audio device decodes. Template
/// fields refer to clips as "@NAME". A synthesised clip is measured when it loads but made only
/// when its samples are first asked for (a silent world never asks), and a music loop can be
/// made a piece at a time from its start (`MakeSamples`).
class AudioClip final : public Object {
public:
    using ReflectBase = void;
    /// The reflected type, so handles to clips can be read from data files.
    static const TypeInfo& StaticType() { return BuildTypeInfo<AudioClip>("AudioClip"); }
    const TypeInfo* ReflectedType() const override { return &StaticType(); }

    /// A clip of mono samples (-1..1) at `rate` samples per second.
    static std::unique_ptr<AudioClip> FromSamples(std::vector<float> mono, int rate,
                                                  std::string name = "samples");
    /// Loads the clip `name` from `root`/audio: a music loop or synthesiser patch (.json), else a
    /// .wav, else an .ogg. A missing or damaged clip is reported to `log` and yields a silent
    /// clip of that name, so whatever refers to it still loads and plays nothing.
    static std::unique_ptr<AudioClip> Load(Log& log, const std::string& root,
                                           const std::string& name);

    ~AudioClip() override;

    /// The name it was loaded or made under.
    const std::string& Name() const { return name_; }
    /// Length in seconds.
    double Seconds() const { return seconds_; }
    /// True for a clip with nothing to play (a missing or damaged file).
    bool IsSilent() const { return sampleCount_ == 0 && path_.empty(); }
    /// The mono samples, for clips made in code or synthesised (made in full now if they are not
    /// yet); empty for file clips.
    const std::vector<float>& Samples() const;
    /// How many samples `Samples()` holds, known before they are made.
    std::size_t SampleCount() const { return sampleCount_; }
    /// Makes at least the first `count` samples (a clip that is not a music loop is made whole)
    /// and gives every sample made so far, from the start.
    std::span<const float> MakeSamples(std::size_t count) const;
    /// True once every sample is made; file clips have none to make.
    bool IsMade() const { return !synth_ && !music_; }
    /// Samples per second of `Samples()`.
    int SampleRate() const { return rate_; }
    /// The file to decode, for WAV and OGG clips; empty otherwise.
    const std::string& FilePath() const { return path_; }

private:
    explicit AudioClip(std::string name);

    std::string name_;
    // Made on demand, so the caches change in calls that do not change what the clip sounds
    // like.
    mutable std::vector<float> samples_;
    mutable std::optional<SynthPatch> synth_;     // a patch still to be made
    mutable std::unique_ptr<MusicRender> music_;  // a loop still being made
    std::size_t sampleCount_ = 0;
    int rate_ = 0;
    std::string path_;
    double seconds_ = 0;
};

}  // namespace nf
