#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace nf {

class Log;

/// Plays through the audio device with SDL2_mixer: every voice on a mixer channel, clips
/// decoded into the device's format on their first play and kept while the clip lives. A music
/// loop that is not made yet starts as soon as its first second is, and the rest is made and
/// converted a slice a frame, always well ahead of where it plays.
class MixerAudioBackend final : public AudioBackend {
public:
    /// Opens the default audio device; null (with the reason logged as a warning) when there is
    /// none.
    static std::unique_ptr<MixerAudioBackend> Open(Log& log);
    ~MixerAudioBackend() override;

    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    int PlayingCount() const override;
    void Update(double realSeconds) override;

private:
    // A chunk being written from its clip's samples through a converter; as long as the whole
    // clip from the start, it may play while it fills.
    struct Filling {
        Ref<AudioClip> clip;
        Mix_Chunk* chunk;
        SDL_AudioStream* converter;
        std::size_t frameBytes;   // bytes of one frame of the device's sound
        std::size_t fed = 0;      // samples of the clip handed to the converter
        std::size_t written = 0;  // bytes of the chunk filled
        double startedAt = -1;    // real time of the first update after it started
    };

    MixerAudioBackend(Log& log, SDL_AudioDeviceID device);
    // Clips that are gone give back their chunks (freeing a chunk halts its channels).
    void ForgetGoneClips();
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    // A chunk for a clip of samples, filled at once or, for a loop still being made, from its
    // first second on.
    Mix_Chunk* StartFilling(const AudioClip& clip);
    // Makes the clip's samples up to `count`, converts what is new and writes it into the chunk;
    // false once the chunk is whole (or its clip is gone) and the filling is over.
    bool Fill(Filling& filling, std::size_t count);
    // The channel of a voice that still owns it, or -1.
    int ChannelOf(VoiceId voice) const;

    Log& log_;
    // The mixer's device, locked while a playing chunk is written; 0 when it cannot be told,
    // and then loops are made whole before they play.
    SDL_AudioDeviceID device_;
    std::vector<std::pair<Ref<AudioClip>, Mix_Chunk*>> chunks_;
    std::vector<Filling> filling_;
    std::vector<std::uint32_t> serials_;  // per channel: bumped on every start, names the voice
};

}  // namespace nf
