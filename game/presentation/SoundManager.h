#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Ref.h"
#include "game/common/Singleton.h"

namespace ninefold {

/// Owns the game's two audio outputs (music and effects), their stored volumes, and one
/// operation per sound event, each with its own clip.
class SoundManager : public Singleton<SoundManager> {
    NF_OBJECT(SoundManager, Singleton<SoundManager>)

public:
    static void Reflect(nf::TypeBuilder<SoundManager>& type) {
        type.Field("sfxSource", &SoundManager::sfxSource)
            .Field("backgroundSource", &SoundManager::backgroundSource)
            .Field("win", &SoundManager::win)
            .Field("respawn", &SoundManager::respawn)
            .Field("click", &SoundManager::click)
            .Field("openPanel", &SoundManager::openPanel)
            .Field("coins", &SoundManager::coins)
            .Field("blueDemonFlyLoop", &SoundManager::blueDemonFlyLoop)
            .Field("redDemonFlyLoop", &SoundManager::redDemonFlyLoop)
            .Field("demonPick", &SoundManager::demonPick)
            .Field("death", &SoundManager::death)
            .Field("jump", &SoundManager::jump)
            .Field("levelTrack1", &SoundManager::levelTrack1)
            .Field("levelTrack2", &SoundManager::levelTrack2)
            .Field("manaPick", &SoundManager::manaPick)
            .Field("no_organic", &SoundManager::no_organic)
            .Field("openMenuSound", &SoundManager::openMenuSound)
            .Field("organic", &SoundManager::organic)
            .Field("safeZoneTrack", &SoundManager::safeZoneTrack)
            .Field("shot", &SoundManager::shot)
            .Field("shopBuy", &SoundManager::shopBuy)
            .Field("stoneDemon_Jump", &SoundManager::stoneDemon_Jump)
            .Field("tapButtonSound", &SoundManager::tapButtonSound);
    }

    /// The preferences key of the music volume.
    static inline const std::string musicVolKey = "musicVolKey";
    /// The preferences key of the effects volume.
    static inline const std::string sfxVolKey = "sfxVolKey";
    /// Both volumes until the player moves a slider.
    static constexpr float defVolValue = 0.55f;

    /// Effects: one-shots and the two looped flight sounds.
    nf::Ref<nf::AudioOutput> sfxSource;
    /// Music tracks.
    nf::Ref<nf::AudioOutput> backgroundSource;

    nf::Ref<nf::AudioClip> win;               ///< the level's end is reached
    nf::Ref<nf::AudioClip> respawn;           ///< the character comes back after a death
    nf::Ref<nf::AudioClip> click;             ///< a button is clicked
    nf::Ref<nf::AudioClip> openPanel;         ///< a pop-up opens
    nf::Ref<nf::AudioClip> coins;             ///< coins change hands
    nf::Ref<nf::AudioClip> blueDemonFlyLoop;  ///< the magnet demon's flight, repeating
    nf::Ref<nf::AudioClip> redDemonFlyLoop;   ///< the kamikaze demon's flight, repeating
    nf::Ref<nf::AudioClip> demonPick;         ///< a shell is touched
    nf::Ref<nf::AudioClip> death;             ///< the character dies
    nf::Ref<nf::AudioClip> jump;              ///< a bounce on a platform
    nf::Ref<nf::AudioClip> levelTrack1;       ///< the farm tunnel's music
    nf::Ref<nf::AudioClip> levelTrack2;       ///< the story tunnel's music
    nf::Ref<nf::AudioClip> manaPick;          ///< a soul pick-up is collected
    nf::Ref<nf::AudioClip> no_organic;        ///< an obstacle hurts
    nf::Ref<nf::AudioClip> openMenuSound;     ///< the menu opens
    nf::Ref<nf::AudioClip> organic;           ///< an enemy hurts
    nf::Ref<nf::AudioClip> safeZoneTrack;     ///< the safe area's music
    nf::Ref<nf::AudioClip> shot;              ///< an enemy fires
    nf::Ref<nf::AudioClip> shopBuy;           ///< a shop pack is taken
    nf::Ref<nf::AudioClip> stoneDemon_Jump;   ///< a bounce in the sturdy boy's stone body
    nf::Ref<nf::AudioClip> tapButtonSound;    ///< a light tap on a button

    /// The stored music volume; one outside 0..1 is replaced in the store by the default, with a
    /// logged warning.
    float MusicVol() const;
    /// The stored effects volume, read the same way.
    float SFXVol() const;
    /// The effects output.
    nf::AudioOutput* SfxSource() const { return sfxSource.Get(); }
    /// The music output.
    nf::AudioOutput* BackgroundSource() const { return backgroundSource.Get(); }

    /// Sets and stores the music volume, held within 0..1.
    void SetMusicVolume(float val);
    /// Sets and stores the effects volume, held within 0..1.
    void SetSFXVolume(float val);

    /// Starts the farm tunnel's music.
    void PlayTrackForFarm();
    /// Starts the story tunnel's music.
    void PlayTrackForStory();
    /// Starts the safe area's music.
    void PlayTrackForSZ();

    void SetWin();             ///< plays `win` once
    void SetRespawn();         ///< plays `respawn` once
    void SetDeath();           ///< plays `death` once
    void Click();              ///< plays `click` once
    void OpenPanel();          ///< plays `openPanel` once
    void SetJump();            ///< plays `jump` once
    void SetStoneDemonJump();  ///< plays `stoneDemon_Jump` once
    void SetManaPick();        ///< plays `manaPick` once
    void SetNoOrganic();       ///< plays `no_organic` once
    void SetOrganic();         ///< plays `organic` once
    void SetDemonPic();        ///< plays `demonPick` once
    void SetShopBuy();         ///< plays `shopBuy` once
    void SetCoins();           ///< plays `coins` once
    void SetOpenMenuSound();   ///< plays `openMenuSound` once
    void SetSafeZoneTrack();   ///< plays `safeZoneTrack` once, as an effect
    void SetShot();            ///< plays `shot` once
    void SetTapButton();       ///< plays `tapButtonSound` once

    /// Repeats `blueDemonFlyLoop` on the effects output.
    void BlueDemonPlay();
    /// Repeats `redDemonFlyLoop` on the effects output.
    void RedDemonPlay();
    /// Stops the effects output (one-shots included) and ends its repeating.
    void StopLoopSFX();

protected:
    void OnStart() override;

private:
    float StoredVolume(const std::string& key) const;
    nf::AudioOutput* Output(const nf::Ref<nf::AudioOutput>& output, const char* field) const;
    void PlayTrack(const nf::Ref<nf::AudioClip>& track);
    void PlayOnce(const nf::Ref<nf::AudioClip>& sound);
    void PlayLoop(const nf::Ref<nf::AudioClip>& loop);
};

}  // namespace ninefold
