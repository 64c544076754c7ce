/*
 * Keeps count of sounds without playing them: a start stores the real time at which its clip would
 * end, and the clock decides later whether the voice still sounds. Ended voices stay stored until
 * the next start sweeps them out, so the queries test each entry's time as well as its presence.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace nf {

VoiceId SilentAudioBackend::Start(const AudioClip& clip, float, bool loop) {
    std::erase_if(voices_, [&](const auto& entry) { return !Sounding(entry.second); });
    // Ids count up from 1, which leaves 0 to mean that no voice was started.
    if (clip.IsSilent() || clip.Seconds() <= 0) return 0;
    const VoiceId id = next_++;
    voices_[id] = Voice{time_.RealTime() + clip.Seconds(), loop};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

// Nothing sounds, so a loudness changes nothing here; the audio system keeps the record of it.
void SilentAudioBackend::SetVolume(VoiceId, float) {}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(it->second);
}

int SilentAudioBackend::PlayingCount() const {
    return static_cast<int>(std::count_if(
        voices_.begin(), voices_.end(), [&](const auto& entry) { return Sounding(entry.second); }));
}

bool SilentAudioBackend::Sounding(const Voice& voice) const {
    return voice.loop || time_.RealTime() < voice.ends - Time::kTolerance;
}

}  // namespace nf
