#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace nf {

class AudioSystem;

/// A source of sound on a scene object: one clip of its own, played once or repeating, and any
/// number of one-shot sounds over it, all at the output's volume. Disabling or destroying the
/// output stops everything it plays.
class AudioOutput final : public Component {
    NF_OBJECT(AudioOutput, Component)

public:
    static void Reflect(TypeBuilder<AudioOutput>& type) {
        type.Field("clip", &AudioOutput::clip_)
            .Field("volume", &AudioOutput::volume_)
            .Field("loop", &AudioOutput::loop_);
    }

    /// The output's own clip.
    const Ref<AudioClip>& Clip() const { return clip_; }
    /// Sets the output's own clip; a different clip stops the one playing.
    void SetClip(Ref<AudioClip> clip);
    /// Loudness from 0 to 1.
    float Volume() const;
    /// Sets the loudness (clamped to 0..1); sounds already playing follow at once.
    void SetVolume(float volume);
    /// True when the output's own clip repeats.
    bool Loop() const { return loop_; }
    /// Sets whether the output's own clip repeats, from its next start.
    void SetLoop(bool loop) { loop_ = loop; }

    /// Starts the output's own clip from its beginning (restarting it if it plays); nothing while
    /// the output is inactive or disabled.
    void Play();
    /// Stops the output's own clip and every one-shot sound still playing on it.
    void Stop();
    /// Plays `clip` once over whatever plays, at the output's volume times `volumeScale`; nothing
    /// while the output is inactive or disabled.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
    /// True while the output's own clip or one of its one-shot sounds plays.
    bool IsPlaying() const;

protected:
    void OnDisable() override;

private:
    struct Sound {
        VoiceId voice;
        std::string clip;   // its name, for the record
        float volumeScale;  // 1 for the output's own clip
    };
    AudioSystem* System() const;
    void StopSound(const Sound& sound);

    Ref<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    Sound main_{0, {}, 1};
    std::vector<Sound> oneShots_;
};

}  // namespace nf
