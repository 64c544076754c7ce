#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/platform/TempDir.h"
#include "game/presentation/SoundScene.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::AudioRequestKind;
using nf::LogLevel;
using nf::test::TestOptions;
using nf::test::TestWorld;
using test::PlaceSoundManager;
using test::PrepareWorld;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Types and clips must be registered before the manager is placed, as its template refers
        // to them.
        PrepareWorld(*world);
        sound = PlaceSoundManager(*world);
        world.Run(1);
    }
    nf::AudioSystem& Audio() { return world->Service<nf::AudioSystem>(); }
    // The default of -1 lies outside the range of a volume, so a value that was never stored
    // cannot pass for a stored 0.
    float StoredMusic() { return world->GetPrefs().GetFloat("musicVolKey", -1); }
    float StoredEffects() { return world->GetPrefs().GetFloat("sfxVolKey", -1); }

    TestWorld world;
    nf::Ref<SoundManager> sound;
};

TEST_F(SoundManagerTest, AFirstStartPlaysBothOutputsAtTheDefaultVolume) {
    // Stops here if the template or an output is absent, since the lines below dereference all
    // three.
    ASSERT_TRUE(sound && sound->SfxSource() && sound->BackgroundSource());
    EXPECT_FLOAT_EQ(sound->MusicVol(), 0.55f);
    EXPECT_FLOAT_EQ(sound->SFXVol(), 0.55f);
    EXPECT_FLOAT_EQ(sound->BackgroundSource()->Volume(), 0.55f);
    EXPECT_FLOAT_EQ(sound->SfxSource()->Volume(), 0.55f);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, VolumesAreHeldWithinZeroAndOneAndStoredAtOnce) {
    // Values outside the range go to the nearer bound, and NaN, which has no nearer bound, becomes
    // 0. The closing 1.0 shows that the volume recovers after NaN and that the upper bound itself
    // is accepted.
    const struct {
        float given;
        float kept;
    } cases[] = {{0.3f, 0.3f},
                 {1.2f, 1.0f},
                 {-0.4f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {1.0f, 1.0f}};
    for (const auto& c : cases) {
        sound->SetMusicVolume(c.given);
        sound->SetSFXVolume(c.given);
        EXPECT_FLOAT_EQ(StoredMusic(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(StoredEffects(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(sound->BackgroundSource()->Volume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(sound->SfxSource()->Volume(), c.kept) << c.given;
    }
}

TEST(SoundManagerVolumes, SurviveARestartWithTheSamePreferences) {
    // Declared ahead of both worlds so that the shared data folder outlasts them.
    nf::test::TempDir data;
    auto options = [&] {
        auto made = TestOptions();
        made.dataRoot = data.Path().string();
        return made;
    };
    {
        // The block destroys the first world before the second one opens the same data folder, as
        // on a real restart.
        TestWorld world(options());
        PrepareWorld(*world);
        auto sound = PlaceSoundManager(*world);
        world.Run(1);
        // The two values differ from each other and from the default 0.55, so neither swapped keys
        // nor a lost preference could pass.
        sound->SetMusicVolume(0.3f);
        sound->SetSFXVolume(0.8f);
    }
    TestWorld world(options());
    PrepareWorld(*world);
    auto sound = PlaceSoundManager(*world);
    world.Run(1);
    EXPECT_FLOAT_EQ(sound->MusicVol(), 0.3f);
    EXPECT_FLOAT_EQ(sound->SFXVol(), 0.8f);
    EXPECT_FLOAT_EQ(sound->BackgroundSource()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->SfxSource()->Volume(), 0.8f);
}

// Loading differs from setting: a stored 7 falls back to 0.55, where SetMusicVolume would hold it
// at 1. The bad value is also replaced in the preferences, so it does not return at the next
// start.
TEST(SoundManagerVolumes, AStoredVolumeOutsideZeroToOneStartsAtTheDefaultAndIsMended) {
    for (const float stored : {7.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        TestWorld world;
        PrepareWorld(*world);
        world->GetPrefs().SetFloat("musicVolKey", stored);
        // A valid value beside the bad one shows that the two keys are judged separately, which is
        // also why exactly one warning is expected.
        world->GetPrefs().SetFloat("sfxVolKey", 0.8f);
        auto sound = PlaceSoundManager(*world);
        world.Run(1);
        EXPECT_FLOAT_EQ(sound->BackgroundSource()->Volume(), 0.55f);
        EXPECT_FLOAT_EQ(sound->SfxSource()->Volume(), 0.8f) << "a good volume is kept";
        EXPECT_FLOAT_EQ(sound->MusicVol(), 0.55f);
        EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat("musicVolKey"), 0.55f);
        EXPECT_EQ(world.log->Count(LogLevel::Warning), 1);
        EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "musicVolKey"));
    }
}

TEST_F(SoundManagerTest, EveryEventPlaysItsOwnClip) {
    const struct {
        void (SoundManager::*event)();
        const char* clip;
        const char* output;
        AudioRequestKind kind;
        bool loop;
    } cases[] = {
        {&SoundManager::PlayTrackForFarm, "levelTrack1", "Music", AudioRequestKind::Play, true},
        {&SoundManager::PlayTrackForStory, "levelTrack2", "Music", AudioRequestKind::Play, true},
        {&SoundManager::PlayTrackForSZ, "safeZoneTrack", "Music", AudioRequestKind::Play, true},
        {&SoundManager::SetWin, "win", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetRespawn, "respawn", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetDeath, "death", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::Click, "click", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::OpenPanel, "openPanel", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetJump, "jump", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetStoneDemonJump, "stoneDemon_Jump", "Effects", AudioRequestKind::OneShot,
         false},
        {&SoundManager::SetManaPick, "manaPick", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetNoOrganic, "no_organic", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetOrganic, "organic", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetDemonPic, "demonPick", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetShopBuy, "shopBuy", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetCoins, "coins", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetOpenMenuSound, "openMenuSound", "Effects", AudioRequestKind::OneShot,
         false},
        {&SoundManager::SetSafeZoneTrack, "safeZoneTrack", "Effects", AudioRequestKind::OneShot,
         false},
        {&SoundManager::SetShot, "shot", "Effects", AudioRequestKind::OneShot, false},
        {&SoundManager::SetTapButton, "tapButtonSound", "Effects", AudioRequestKind::OneShot,
         false},
        {&SoundManager::BlueDemonPlay, "blueDemonFlyLoop", "Effects", AudioRequestKind::Play, true},
        {&SoundManager::RedDemonPlay, "redDemonFlyLoop", "Effects", AudioRequestKind::Play, true},
    };
    // A set, because the 22 rows name 21 clips: safeZoneTrack is used both as a looping track on
    // Music and as a one-shot on Effects.
    std::set<std::string> heard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // Clears what earlier rows left, so the last request found below was made by this event.
        Audio().ClearRequests();
        ((*sound).*c.event)();
        // ASSERT is required here, since back() on an empty list is undefined.
        ASSERT_FALSE(Audio().Requests().empty());
        // The last request is the one that counts, because starting a track over another first
        // logs a Stop.
        const nf::AudioRequest& started = Audio().Requests().back();
        EXPECT_EQ(started.kind, c.kind);
        EXPECT_EQ(started.clip, c.clip);
        EXPECT_EQ(started.output, c.output);
        EXPECT_EQ(started.loop, c.loop);
        EXPECT_FLOAT_EQ(started.volume, 0.55f);
        heard.insert(c.clip);
        // Ends a flight loop before the next row, so that it does not carry over into another
        // event.
        sound->StopLoopSFX();
    }
    EXPECT_EQ(heard.size(), 21u) << "each of the 21 clips has its event";
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0);
}

TEST_F(SoundManagerTest, ATrackReplacesTheOneBeforeIt) {
    sound->PlayTrackForFarm();
    // Drops the request of the first track, leaving just those of the switch: the Stop of
    // levelTrack1, then the Play of safeZoneTrack.
    Audio().ClearRequests();
    sound->PlayTrackForSZ();
    ASSERT_EQ(Audio().Requests().size(), 2u);
    EXPECT_EQ(Audio().Requests()[0].kind, AudioRequestKind::Stop);
    EXPECT_EQ(Audio().Requests()[0].clip, "levelTrack1");
    EXPECT_EQ(Audio().Requests()[1].clip, "safeZoneTrack");
    EXPECT_TRUE(sound->BackgroundSource()->IsPlaying());
}

TEST_F(SoundManagerTest, AFlightLoopAndAOneShotSoundTogetherAndStoppingTheLoopCutsBoth) {
    sound->BlueDemonPlay();
    sound->SetDemonPic();
    // The loop and the one-shot share the effects output without replacing each other. The count
    // also shows that the manager does not begin a music track on its own.
    EXPECT_EQ(Audio().PlayingCount(), 2);
    world.Run(120);  // 2.4 s, past the loop's end
    EXPECT_TRUE(sound->SfxSource()->IsPlaying()) << "the loop repeats";
    // A fresh one-shot is started so that StopLoopSFX has both kinds of sound to silence.
    sound->SetManaPick();
    sound->StopLoopSFX();
    EXPECT_EQ(Audio().PlayingCount(), 0);
    // The loop flag has to be reset as well, or a later sound on this source could repeat.
    EXPECT_FALSE(sound->SfxSource()->Loop());
    sound->SetJump();
    EXPECT_EQ(Audio().PlayingCount(), 1) << "one-shots still play after the loop";
}

TEST(SoundManagerOutputs, AManagerWithoutOutputsReportsAndPlaysNothing) {
    TestWorld world;
    PrepareWorld(*world);
    // Adding the component directly, without the template, leaves both outputs unassigned.
    auto sound = world->CreateObject("Bare")->AddComponent<SoundManager>();
    world.Run(1);
    sound->SetJump();
    sound->PlayTrackForSZ();
    // A volume can be chosen without an output: it is stored for later even though there is no
    // source to apply it to.
    sound->SetMusicVolume(0.4f);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "SoundManager on \"Bare\" has no sfxSource"));
    EXPECT_TRUE(
        world.log->Contains(LogLevel::Error, "SoundManager on \"Bare\" has no backgroundSource"));
    EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat("musicVolKey"), 0.4f) << "the choice is kept";
    EXPECT_TRUE(world->Service<nf::AudioSystem>().Requests().empty());
}

}  // namespace
}  // namespace ninefold
