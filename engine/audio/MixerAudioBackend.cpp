#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace nf {

namespace {

// Enough for music, ambience and a burst of effects at once.
constexpr int kChannels = 32;
constexpr int kRate = 48000;
// About 21 ms at 48 kHz: short enough that a jump sounds with the jump on a phone.
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning("No audio ({0}); sounds stay silent", SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log.Warning("OGG clips cannot be decoded ({0})", Mix_GetError());
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        log.Warning("Cannot open the audio device ({0}); sounds stay silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(log));
}

MixerAudioBackend::MixerAudioBackend(Log& log) : log_(log), serials_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const AudioClip& clip) {
    // Clips that are gone give back their decoded sound (freeing a chunk halts its channels).
    std::erase_if(chunks_, [](auto& entry) {
        if (entry.first) return false;
        Mix_FreeChunk(entry.second);
        return true;
    });
    for (const auto& [owner, chunk] : chunks_) {
        if (owner.Get() == &clip) return chunk;
    }
    Mix_Chunk* chunk = nullptr;
    if (!clip.FilePath().empty()) {
        chunk = Mix_LoadWAV(clip.FilePath().c_str());
        if (!chunk) {
            log_.Error("Audio clip {0} cannot be decoded: {1}", clip.FilePath(), Mix_GetError());
        }
    } else if (!clip.Samples().empty()) {
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        SDL_AudioCVT convert;
        if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, clip.SampleRate(), format, channels,
                              rate) < 0) {
            log_.Error("Audio clip {0} cannot be converted: {1}", clip.Name(), SDL_GetError());
            return nullptr;
        }
        convert.len = static_cast<int>(clip.Samples().size() * sizeof(float));
        convert.buf = static_cast<Uint8*>(SDL_malloc(convert.len * convert.len_mult));
        if (!convert.buf) return nullptr;
        std::memcpy(convert.buf, clip.Samples().data(), convert.len);
        SDL_ConvertAudio(&convert);
        chunk = Mix_QuickLoad_RAW(convert.buf, convert.len_cvt);
        if (!chunk) {
            SDL_free(convert.buf);
            return nullptr;
        }
        chunk->allocated = 1;  // the chunk now frees the converted samples
    }
    if (chunk) chunks_.emplace_back(Ref<AudioClip>(const_cast<AudioClip*>(&clip)), chunk);
    return chunk;
}

VoiceId MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    if (clip.IsSilent()) return 0;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        log_.Warning("No free audio channel for {0}", clip.Name());
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    const std::uint32_t serial = ++serials_[channel];
    return (static_cast<VoiceId>(serial) << 8) | static_cast<VoiceId>(channel);
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    const auto channel = static_cast<int>(voice & 0xFF);
    if (voice == 0 || channel >= kChannels) return -1;
    return serials_[channel] == static_cast<std::uint32_t>(voice >> 8) ? channel : -1;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int MixerAudioBackend::PlayingCount() const {
    return Mix_Playing(-1);
}

}  // namespace nf
