/*
 * Plays music and effects through two separate outputs and keeps their volumes in the preferences.
 * OnStart applies the stored volumes; the setters clamp a new value, apply it and store it. The
 * public sound methods only pick a clip and pass it to PlayTrack, PlayOnce or PlayLoop, which
 * reach their output through Output and do nothing more when it is missing. One-shots and flight
 * loops share the effects output, so stopping or changing its volume concerns both.
 */
#include "game/presentation/SoundManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace ninefold {

namespace {

// A broken slider may hand over NaN; it is heard as silence rather than stored.
float Clamped(float val) {
    // NaN fails val >= 0 and so becomes 0; testing val < 0 instead would let it through, since
    // std::min(val, 1.0f) returns NaN. For example, 1.3 becomes 1 and -0.2 becomes 0.
    return val >= 0 ? std::min(val, 1.0f) : 0.0f;
}

}  // namespace

float SoundManager::MusicVol() const {
    return StoredVolume(musicVolKey);
}

float SoundManager::SFXVol() const {
    return StoredVolume(sfxVolKey);
}

float SoundManager::StoredVolume(const std::string& key) const {
    nf::Prefs& prefs = GetWorld().GetPrefs();
    const float volume = prefs.GetFloat(key, defVolValue);
    // NaN fails both comparisons, so it is replaced just like 2 or -1.
    if (volume >= 0 && volume <= 1) return volume;
    // A hand-edited or damaged store: the slider could not show it, nor the mixer play it. The
    // default goes back into the store, so this is said once.
    GetWorld().GetLog().Warning(
        "The stored {0} {1} is not a volume from 0 to 1; {2} is stored instead", key, volume,
        defVolValue);
    prefs.SetFloat(key, defVolValue);
    return defVolValue;
}

void SoundManager::OnStart() {
    // Each output is checked on its own, so a missing one does not keep the other from getting its
    // volume.
    if (auto* music = Output(backgroundSource, "backgroundSource")) music->SetVolume(MusicVol());
    if (auto* effects = Output(sfxSource, "sfxSource")) effects->SetVolume(SFXVol());
}

void SoundManager::SetMusicVolume(float val) {
    val = Clamped(val);
    if (auto* music = Output(backgroundSource, "backgroundSource")) music->SetVolume(val);
    // Stored even when the output is missing, so the player's choice is kept.
    GetWorld().GetPrefs().SetFloat(musicVolKey, val);
}

void SoundManager::SetSFXVolume(float val) {
    val = Clamped(val);
    if (auto* effects = Output(sfxSource, "sfxSource")) effects->SetVolume(val);
    GetWorld().GetPrefs().SetFloat(sfxVolKey, val);
}

void SoundManager::PlayTrackForFarm() {
    PlayTrack(levelTrack1);
}

void SoundManager::PlayTrackForStory() {
    PlayTrack(levelTrack2);
}

void SoundManager::PlayTrackForSZ() {
    PlayTrack(safeZoneTrack);
}

void SoundManager::SetWin() {
    PlayOnce(win);
}

void SoundManager::SetRespawn() {
    PlayOnce(respawn);
}

void SoundManager::SetDeath() {
    PlayOnce(death);
}

void SoundManager::Click() {
    PlayOnce(click);
}

void SoundManager::OpenPanel() {
    PlayOnce(openPanel);
}

void SoundManager::SetJump() {
    PlayOnce(jump);
}

void SoundManager::SetStoneDemonJump() {
    PlayOnce(stoneDemon_Jump);
}

void SoundManager::SetManaPick() {
    PlayOnce(manaPick);
}

void SoundManager::SetNoOrganic() {
    PlayOnce(no_organic);
}

void SoundManager::SetOrganic() {
    PlayOnce(organic);
}

void SoundManager::SetDemonPic() {
    PlayOnce(demonPick);
}

void SoundManager::SetShopBuy() {
    PlayOnce(shopBuy);
}

void SoundManager::SetCoins() {
    PlayOnce(coins);
}

void SoundManager::SetOpenMenuSound() {
    PlayOnce(openMenuSound);
}

// Unlike PlayTrackForSZ, this leaves the current music running and follows the effects volume.
void SoundManager::SetSafeZoneTrack() {
    PlayOnce(safeZoneTrack);
}

void SoundManager::SetShot() {
    PlayOnce(shot);
}

void SoundManager::SetTapButton() {
    PlayOnce(tapButtonSound);
}

void SoundManager::BlueDemonPlay() {
    PlayLoop(blueDemonFlyLoop);
}

void SoundManager::RedDemonPlay() {
    PlayLoop(redDemonFlyLoop);
}

void SoundManager::StopLoopSFX() {
    if (auto* effects = Output(sfxSource, "sfxSource")) {
        effects->Stop();
        effects->SetLoop(false);
    }
}

// Returns null after logging, so callers must test the result. The error is logged on every call,
// and field is only the name shown in it.
nf::AudioOutput* SoundManager::Output(const nf::Ref<nf::AudioOutput>& output,
                                      const char* field) const {
    if (!output) {
        GetWorld().GetLog().Error("SoundManager on \"{0}\" has no {1}; the sound is not played",
                                  Owner().Name(), field);
    }
    return output.Get();
}

// There is no check for the track already playing: asking for the same one stops and starts it
// again. The loop setting of the music output is left as it is.
void SoundManager::PlayTrack(const nf::Ref<nf::AudioClip>& track) {
    if (auto* music = Output(backgroundSource, "backgroundSource")) {
        music->Stop();
        music->SetClip(track);
        music->Play();
    }
}

void SoundManager::PlayOnce(const nf::Ref<nf::AudioClip>& sound) {
    if (auto* effects = Output(sfxSource, "sfxSource")) effects->PlayOneShot(sound);
}

// The output holds one clip, so a second flight loop replaces the first. Looping stays on until
// StopLoopSFX turns it off.
void SoundManager::PlayLoop(const nf::Ref<nf::AudioClip>& loop) {
    if (auto* effects = Output(sfxSource, "sfxSource")) {
        effects->SetLoop(true);
        effects->SetClip(loop);
        effects->Play();
    }
}

}  // namespace ninefold
