#pragma once

#include <cstdint>

namespace nf {

class AudioClip;

/// Names one sound started on a backend; 0 names none.
using VoiceId = std::uint64_t;

/// Where sounds go: a real device or nowhere. Every call is made on the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `clip` at `volume` (0..1), once or repeating; 0 when it cannot sound.
    virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
    /// Stops a voice; one that already ended is ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Changes the volume (0..1) of a playing voice.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// True while the voice sounds.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// How many voices sound now.
    virtual int PlayingCount() const = 0;
    /// Once a frame, at `realSeconds` of real time: carries on with work spread over frames.
    virtual void Update(double realSeconds) { static_cast<void>(realSeconds); }
};

}  // namespace nf
