#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace nf {

class Time;

/// Plays nothing, but keeps each voice for as long as its clip would sound (in real time, as a
/// device would), so headless runs see the same playing states as players hear.
class SilentAudioBackend final : public AudioBackend {
public:
    /// Measures sounds against the real time of `time`.
    explicit SilentAudioBackend(const Time& time) : time_(time) {}
    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    int PlayingCount() const override;

private:
    struct Voice {
        double ends;  // real time at which it falls silent, for a sound that does not repeat
        bool loop;
    };
    bool Sounding(const Voice& voice) const;

    const Time& time_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace nf
