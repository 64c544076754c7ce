#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/reflect/Enum.h"

namespace nf {

/// What an audio output asked of the sound backend.
NF_ENUM(AudioRequestKind, Play, OneShot, Stop, Volume)

/// One thing asked of the silent backend, as recorded for tests and headless runs.
struct AudioRequest {
    AudioRequestKind kind = AudioRequestKind::Play;  ///< what was asked
    std::string output;  ///< the name of the object whose audio output asked
    std::string clip;    ///< the clip started, stopped or made louder or softer
    float volume = 0;    ///< the loudness it plays at (0..1); for a stop, 0
    bool loop = false;   ///< the clip repeats (a started clip only)
    double time = 0;     ///< seconds of game time at which it was asked
};

/// The world's sound: the clip library and the backend voices play on. Until `OpenDevice`
/// succeeds the backend is silent: nothing is heard, every voice lasts as long as its clip
/// would, and every request is recorded so tests and headless runs can check it.
class AudioSystem final : public WorldService {
public:
    /// Starts silent and teaches the world's assets to load clips, so "@NAME" fields resolve.
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    /// Switches to the audio device (the app does this unless it runs headless). Must come
    /// before the first sound; false, and silent still, when it is too late or there is no
    /// device.
    bool OpenDevice();
    /// True while sounds go nowhere.
    bool IsSilent() const { return silent_ != nullptr; }

    /// The clip of that name, loaded from assets/audio on first use. A missing or damaged clip
    /// is logged once and gives a silent clip of that name.
    Ref<AudioClip> Clip(const std::string& name);
    /// Keeps a clip made in code under its name, replacing one of the same name.
    Ref<AudioClip> AddClip(std::unique_ptr<AudioClip> clip);

    /// Starts `clip` for the output of object `output`; 0 when it cannot sound.
    VoiceId Start(std::string_view output, const AudioClip& clip, float volume, bool loop,
                  AudioRequestKind kind);
    /// Stops a voice of `output` that plays `clip`, if it still sounds.
    void Stop(std::string_view output, std::string_view clip, VoiceId voice);
    /// Changes the loudness of a voice of `output` that plays `clip`, if it still sounds.
    void SetVolume(std::string_view output, std::string_view clip, VoiceId voice, float volume);
    /// True while the voice sounds.
    bool IsPlaying(VoiceId voice) const;
    /// How many sounds play now, across every output.
    int PlayingCount() const;

    /// Everything asked of the silent backend, in order; empty once the device is open.
    const std::vector<AudioRequest>& Requests() const { return requests_; }
    /// Forgets the recorded requests.
    void ClearRequests() { requests_.clear(); }

    /// Lets the backend carry on with what it spreads over frames (music still being made).
    void LateFrame() override;

private:
    void Record(AudioRequestKind kind, std::string_view output, std::string_view clip, float volume,
                bool loop);

    std::unique_ptr<AudioBackend> backend_;
    AudioBackend* silent_;  // the backend while it is the silent one, else null
    bool started_ = false;  // a sound was started: too late to change the backend
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::vector<AudioRequest> requests_;
};

/// Makes the world's types and assets know audio: the audio output component and clips.
void RegisterAudioTypes(World& world);

}  // namespace nf
