/*
 * Stands between the audio outputs and the backend that sounds their clips, and owns both backend
 * and clips. Start, Stop and SetVolume note each request they pass on while the silent backend is
 * in use. OpenDevice swaps the backend and has to run before the first Start, since a voice number
 * means something only to the backend that gave it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"

namespace nf {

// silent_ is set from backend_, so backend_ must stay declared before it: members are initialised
// in declaration order.
AudioSystem::AudioSystem(World& world)
    : WorldService(world),
      backend_(std::make_unique<SilentAudioBackend>(world.GetTime())),
      silent_(backend_.get()) {
    world.GetAssets().AddKind(AudioClip::StaticType(), [this](const std::string& name) {
        return static_cast<Object*>(Clip(name).Get());
    });
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    if (!silent_) return true;
    if (started_) {
        GetWorld().GetLog().Error("The audio device must be opened before the first sound");
        return false;
    }
    auto device = MixerAudioBackend::Open(GetWorld().GetLog());
    if (!device) return false;
    backend_ = std::move(device);
    // The assignment above destroyed the silent backend, so this pointer must go too; null also
    // switches recording off.
    silent_ = nullptr;
    requests_.clear();
    return true;
}

Ref<AudioClip> AudioSystem::Clip(const std::string& name) {
    auto& slot = clips_[name];
    // A failed load fills the slot as well, so later calls return the same silent clip without a
    // second error.
    if (!slot) slot = AudioClip::Load(GetWorld().GetLog(), GetWorld().GetAssets().Root(), name);
    return Ref<AudioClip>(slot.get());
}

Ref<AudioClip> AudioSystem::AddClip(std::unique_ptr<AudioClip> clip) {
    auto& slot = clips_[clip->Name()];
    slot = std::move(clip);
    return Ref<AudioClip>(slot.get());
}

VoiceId AudioSystem::Start(std::string_view output, const AudioClip& clip, float volume, bool loop,
                           AudioRequestKind kind) {
    started_ = true;
    // Recorded before the backend answers, so a clip that cannot sound still leaves a request.
    Record(kind, output, clip.Name(), volume, loop);
    return backend_->Start(clip, volume, loop);
}

void AudioSystem::Stop(std::string_view output, std::string_view clip, VoiceId voice) {
    // Checked before recording, so a voice that already ended leaves no stop request.
    if (!backend_->IsPlaying(voice)) return;
    Record(AudioRequestKind::Stop, output, clip, 0, false);
    backend_->Stop(voice);
}

void AudioSystem::SetVolume(std::string_view output, std::string_view clip, VoiceId voice,
                            float volume) {
    if (!backend_->IsPlaying(voice)) return;
    Record(AudioRequestKind::Volume, output, clip, volume, false);
    backend_->SetVolume(voice, volume);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    return voice != 0 && backend_->IsPlaying(voice);
}

int AudioSystem::PlayingCount() const {
    return backend_->PlayingCount();
}

void AudioSystem::LateFrame() {
    backend_->Update(GetWorld().GetTime().RealTime());
}

void AudioSystem::Record(AudioRequestKind kind, std::string_view output, std::string_view clip,
                         float volume, bool loop) {
    if (!silent_) return;
    requests_.push_back({kind, std::string(output), std::string(clip), volume, loop,
                         GetWorld().GetTime().GameTime()});
}

void RegisterAudioTypes(World& world) {
    world.Types().Add<AudioOutput>();
    // Creating the service runs its constructor, which registers the loader that "@NAME" clip
    // fields need.
    world.Service<AudioSystem>();
}

}  // namespace nf
