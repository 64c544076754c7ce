#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace nf {

namespace {

// Enough for music, ambience and a burst of effects at once.
constexpr int kChannels = 32;
constexpr int kRate = 48000;
// About 21 ms at 48 kHz: short enough that a jump sounds with the jump on a phone.
constexpr int kBufferFrames = 1024;
// A music loop that is still being made starts once this much of it is, and each frame makes at
// least this much more: far ahead of playing, at any frame rate a game is playable at.
constexpr double kLeadSeconds = 1.0;
constexpr double kSliceSeconds = 0.25;

// SDL_mixer keeps to itself the id of the device it opened, and a playing chunk must only be
// written under that device's lock. Right after the mixer opened it, it is the one device of the
// process that is not stopped; 0 when that cannot be told.
SDL_AudioDeviceID MixerDevice() {
    constexpr SDL_AudioDeviceID kHighestProbed = 32;
    SDL_AudioDeviceID found = 0;
    for (SDL_AudioDeviceID id = 1; id <= kHighestProbed; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED) continue;
        if (found != 0) return 0;
        found = id;
    }
    return found;
}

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
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(log, MixerDevice()));
}

MixerAudioBackend::MixerAudioBackend(Log& log, SDL_AudioDeviceID device)
    : log_(log), device_(device), serials_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (const Filling& filling : filling_)
        SDL_FreeAudioStream(filling.converter);
    for (auto& [clip, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::ForgetGoneClips() {
    std::erase_if(filling_, [](const Filling& filling) {
        if (filling.clip) return false;
        SDL_FreeAudioStream(filling.converter);
        return true;
    });
    std::erase_if(chunks_, [](auto& entry) {
        if (entry.first) return false;
        Mix_FreeChunk(entry.second);
        return true;
    });
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const AudioClip& clip) {
    ForgetGoneClips();
    for (const auto& [owner, chunk] : chunks_) {
        if (owner.Get() == &clip) return chunk;
    }
    Mix_Chunk* chunk = nullptr;
    if (!clip.FilePath().empty()) {
        chunk = Mix_LoadWAV(clip.FilePath().c_str());
        if (!chunk) {
            log_.Error("Audio clip {0} cannot be decoded: {1}", clip.FilePath(), Mix_GetError());
        }
    } else if (clip.SampleCount() > 0) {
        chunk = StartFilling(clip);
    }
    if (chunk) chunks_.emplace_back(Ref<AudioClip>(const_cast<AudioClip*>(&clip)), chunk);
    return chunk;
}

Mix_Chunk* MixerAudioBackend::StartFilling(const AudioClip& clip) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_AudioStream* converter =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.SampleRate(), format, channels, rate);
    if (!converter) {
        log_.Error("Audio clip {0} cannot be converted: {1}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    // As long as the whole clip once converted; silent where it is not written yet.
    const std::size_t frameBytes =
        SDL_AUDIO_BITSIZE(format) / 8 * static_cast<std::size_t>(channels);
    const auto frames = static_cast<std::size_t>(
        std::llround(static_cast<double>(clip.SampleCount()) * rate / clip.SampleRate()));
    auto* bytes = static_cast<Uint8*>(SDL_calloc(frames, frameBytes));
    Mix_Chunk* chunk =
        bytes ? Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(frames * frameBytes)) : nullptr;
    if (!chunk) {
        SDL_free(bytes);
        SDL_FreeAudioStream(converter);
        return nullptr;
    }
    chunk->allocated = 1;
    Filling filling{Ref<AudioClip>(const_cast<AudioClip*>(&clip)), chunk, converter, frameBytes};
    // Without the device's lock nothing may be written once it plays: then it is made whole.
    const std::size_t lead = device_ == 0
                                 ? clip.SampleCount()
                                 : static_cast<std::size_t>(kLeadSeconds * clip.SampleRate());
    if (Fill(filling, lead)) {
        filling_.push_back(filling);
    } else {
        SDL_FreeAudioStream(converter);
    }
    return chunk;
}

bool MixerAudioBackend::Fill(Filling& filling, std::size_t count) {
    if (!filling.clip) return false;
    const std::span<const float> made = filling.clip->MakeSamples(count);
    if (made.size() > filling.fed) {
        const std::span<const float> fresh = made.subspan(filling.fed);
        SDL_AudioStreamPut(filling.converter, fresh.data(),
                           static_cast<int>(fresh.size() * sizeof(float)));
        filling.fed = made.size();
    }
    const bool whole = filling.clip->IsMade();
    if (whole) SDL_AudioStreamFlush(filling.converter);
    Mix_Chunk& chunk = *filling.chunk;
    if (device_ != 0) SDL_LockAudioDevice(device_);
    const int got = SDL_AudioStreamGet(filling.converter, chunk.abuf + filling.written,
                                       static_cast<int>(chunk.alen - filling.written));
    if (got > 0) filling.written += static_cast<std::size_t>(got);
    // The converter may give a frame less than the length foreseen: the last frame is held, so
    // the loop's end still meets its start without a step.
    if (whole && filling.written >= filling.frameBytes) {
        for (std::size_t at = filling.written; at + filling.frameBytes <= chunk.alen;
             at += filling.frameBytes) {
            std::memcpy(chunk.abuf + at, chunk.abuf + filling.written - filling.frameBytes,
                        filling.frameBytes);
        }
    }
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    return !whole;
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

void MixerAudioBackend::Update(double realSeconds) {
    ForgetGoneClips();
    std::erase_if(filling_, [&](Filling& filling) {
        if (filling.startedAt < 0) filling.startedAt = realSeconds;
        // Ahead of where it plays even after a long stall, and a slice further every frame.
        const int rate = filling.clip ? filling.clip->SampleRate() : 0;
        const double playedTo = realSeconds - filling.startedAt + kLeadSeconds;
        const auto target = std::max(filling.fed + static_cast<std::size_t>(kSliceSeconds * rate),
                                     static_cast<std::size_t>(std::max(0.0, playedTo) * rate));
        if (Fill(filling, target)) return false;
        SDL_FreeAudioStream(filling.converter);
        return true;
    });
}

}  // namespace nf
