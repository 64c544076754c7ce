#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeInfo.h"

namespace nf {

class Log;

/// A sound to play: samples made in code or synthesised from an authored patch
/// (assets/audio/NAME.json: a music loop when it has a "tempo", else a synthesiser patch), or a
/// WAV or OGG file (assets/audio/NAME.wav, NAME.ogg) that the audio device decodes. Template
/// fields refer to clips as "@NAME".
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

    /// The name it was loaded or made under.
    const std::string& Name() const { return name_; }
    /// Length in seconds.
    double Seconds() const { return seconds_; }
    /// True for a clip with nothing to play (a missing or damaged file).
    bool IsSilent() const { return samples_.empty() && path_.empty(); }
    /// The mono samples, for clips made in code or synthesised; empty for file clips.
    const std::vector<float>& Samples() const { return samples_; }
    /// Samples per second of `Samples()`.
    int SampleRate() const { return rate_; }
    /// The file to decode, for WAV and OGG clips; empty otherwise.
    const std::string& FilePath() const { return path_; }

private:
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    std::string name_;
    std::vector<float> samples_;
    int rate_ = 0;
    std::string path_;
    double seconds_ = 0;
};

}  // namespace nf
