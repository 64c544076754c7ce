#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace nf {

class Log;

/// Plays through the audio device with SDL2_mixer: every voice on a mixer channel, clips
/// decoded into the device's format on their first play and kept while the clip lives.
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

private:
    explicit MixerAudioBackend(Log& log);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    // The channel of a voice that still owns it, or -1.
    int ChannelOf(VoiceId voice) const;

    Log& log_;
    std::vector<std::pair<Ref<AudioClip>, Mix_Chunk*>> chunks_;
    std::vector<std::uint32_t> serials_;  // per channel: bumped on every start, names the voice
};

}  // namespace nf
