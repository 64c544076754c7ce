/*
 * Plays sounds for one scene object by passing its requests to the world's AudioSystem and keeping
 * the voice numbers that come back, one for the main clip and a list for one-shots. A number stays
 * stored after its sound ends by itself; AudioSystem ignores stop and volume requests for such
 * voices, so they need no check here.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace nf {

AudioSystem* AudioOutput::System() const {
    return &GetWorld().Service<AudioSystem>();
}

float AudioOutput::Volume() const {
    // Authored values outside the range are read as its nearest end.
    return std::clamp(volume_, 0.0f, 1.0f);
}

void AudioOutput::SetClip(Ref<AudioClip> clip) {
    if (clip == clip_) return;
    if (main_.voice) StopSound(main_);
    main_.voice = 0;
    clip_ = std::move(clip);
}

void AudioOutput::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (main_.voice) System()->SetVolume(Owner().Name(), main_.clip, main_.voice, Volume());
    for (const Sound& sound : oneShots_) {
        // Worked out from the stored scale rather than the last loudness, and capped: 0.5 times a
        // scale of 3 would be 1.5, so it plays at 1.
        System()->SetVolume(Owner().Name(), sound.clip, sound.voice,
                            std::min(Volume() * sound.volumeScale, 1.0f));
    }
}

void AudioOutput::Play() {
    if (!IsActiveAndEnabled()) return;
    if (!clip_) {
        GetWorld().GetLog().Warning("The audio output on {0} has no clip to play", Owner().Name());
        return;
    }
    // The old voice is stopped first, while main_ still holds its number and clip name.
    if (main_.voice) StopSound(main_);
    main_ = {System()->Start(Owner().Name(), *clip_, Volume(), loop_, AudioRequestKind::Play),
             clip_->Name(), 1};
}

void AudioOutput::Stop() {
    if (main_.voice) StopSound(main_);
    main_.voice = 0;
    for (const Sound& sound : oneShots_)
        StopSound(sound);
    oneShots_.clear();
}

void AudioOutput::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    if (!clip) {
        GetWorld().GetLog().Warning("A one-shot sound on {0} has no clip", Owner().Name());
        return;
    }
    AudioSystem* system = System();
    // One-shots that have ended are dropped here, so the list does not grow with every shot.
    std::erase_if(oneShots_, [&](const Sound& sound) { return !system->IsPlaying(sound.voice); });
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId voice = system->Start(Owner().Name(), *clip, std::min(Volume() * scale, 1.0f),
                                        false, AudioRequestKind::OneShot);
    if (voice) oneShots_.push_back({voice, clip->Name(), scale});
}

bool AudioOutput::IsPlaying() const {
    if (!main_.voice && oneShots_.empty()) return false;
    const AudioSystem* system = System();
    return system->IsPlaying(main_.voice) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Sound& sound) { return system->IsPlaying(sound.voice); });
}

// Enabling the output again does not resume what was stopped; Play has to be called again.
void AudioOutput::OnDisable() {
    Stop();
}

void AudioOutput::StopSound(const Sound& sound) {
    System()->Stop(Owner().Name(), sound.clip, sound.voice);
}

}  // namespace nf
