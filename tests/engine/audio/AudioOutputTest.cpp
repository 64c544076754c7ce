/*
 * Checks what an AudioOutput does as its owner plays, stops, changes volume, swaps clips or goes
 * away, with no device open. The silent AudioSystem keeps a list of requests and still lets sounds
 * run out by time, so the tests compare that list and the count of playing sounds. The fixture
 * gives a single speaker a clip of its own, "theme", and makes two more clips for one-shots. A
 * frame lasts 0.02 s when Run is given no step.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

using Kind = AudioRequestKind;

// A request without its time, for comparing whole records at once.
struct Asked {
    Kind kind;
    std::string clip;
    float volume;
    bool loop = false;
    // Volumes are compared exactly. The expected values hold because halving a float loses
    // nothing: 0.8f * 0.5f is the same number as 0.4f.
    friend bool operator==(const Asked&, const Asked&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Asked& a) {
        return out << EnumName(a.kind) << " " << a.clip << " " << a.volume
                   << (a.loop ? " loop" : "");
    }
};

class AudioOutputTest : public ::testing::Test {
protected:
    // "theme" and "chime" get ten samples and so last 1 s; "blip" gets one and lasts 0.1 s. The
    // tests count frames against these lengths.
    AudioOutputTest() : audio(world->Service<AudioSystem>()) {
        // Ten samples a second keeps the clips small; only their length matters when silent.
        for (const auto& [name, seconds] : {std::pair{"theme", 1.0}, {"chime", 1.0}, {"blip", 0.1}})
            audio.AddClip(AudioClip::FromSamples(std::vector<float>(seconds * 10, 0.5f), 10, name));
        speaker = world->CreateObject("speaker")->AddComponent<AudioOutput>();
        speaker->SetClip(audio.Clip("theme"));
    }
    // Drops the time of each request and checks on the way that it came from the fixture's
    // speaker, so the expected lists need not repeat either.
    std::vector<Asked> Requests() const {
        std::vector<Asked> asked;
        for (const auto& r : audio.Requests()) {
            EXPECT_EQ(r.output, "speaker");
            asked.push_back({r.kind, r.clip, r.volume, r.loop});
        }
        return asked;
    }

    TestWorld world;
    // Bound to a service inside the world, so it must stay declared after `world`: members are
    // built in the order of their declaration.
    AudioSystem& audio;
    Ref<AudioOutput> speaker;
};

TEST_F(AudioOutputTest, PlayOneShotsAndStopAreRecordedAndStopCutsTheOneShots) {
    ASSERT_TRUE(audio.IsSilent());
    speaker->SetVolume(0.8f);
    speaker->Play();
    world.Run(5);
    speaker->PlayOneShot(audio.Clip("chime"), 0.5f);
    speaker->PlayOneShot(audio.Clip("blip"));
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 3);
    world.Run(10);  // the blip is over
    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0);
    // Stop is recorded once for each sound still running. The blip lasts 0.1 s and ran out during
    // the ten frames, 0.2 s, so it has no Stop of its own.
    EXPECT_EQ(Requests(), (std::vector<Asked>{{Kind::Play, "theme", 0.8f},
                                              {Kind::OneShot, "chime", 0.4f},
                                              {Kind::OneShot, "blip", 0.8f},
                                              {Kind::Stop, "theme", 0},
                                              {Kind::Stop, "chime", 0}}));
    EXPECT_NEAR(audio.Requests()[1].time, 0.1, 1e-6);
}

TEST_F(AudioOutputTest, StopCutsOneShotsEvenWithoutAClipOfItsOwn) {
    speaker->SetClip({});
    speaker->PlayOneShot(audio.Clip("chime"));
    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(AudioOutputTest, VolumeChangesReachEverySoundStillPlaying) {
    speaker->SetLoop(true);
    speaker->Play();
    speaker->PlayOneShot(audio.Clip("chime"), 0.5f);
    speaker->PlayOneShot(audio.Clip("blip"), 0.5f);
    world.Run(10);
    // Forgets the Play and OneShot requests, so that the list holds volume changes alone. The blip
    // has ended by now and must not appear among them.
    audio.ClearRequests();
    speaker->SetVolume(0.6f);
    speaker->SetVolume(1.5f);  // clamped
    EXPECT_EQ(speaker->Volume(), 1);
    // A one-shot keeps its own scale under the output's volume: 0.6 * 0.5 gives 0.3 for the chime.
    // The 1.5 is clamped to 1 first, so the chime then gets 0.5 and not 0.75.
    EXPECT_EQ(Requests(), (std::vector<Asked>{{Kind::Volume, "theme", 0.6f},
                                              {Kind::Volume, "chime", 0.3f},
                                              {Kind::Volume, "theme", 1},
                                              {Kind::Volume, "chime", 0.5f}}));
}

TEST_F(AudioOutputTest, ClipsEndAfterTheirLengthInRealTimeUnlessTheyRepeat) {
    world->GetTime().SetTimeScale(0);  // a paused game still hears its sounds to their end
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        speaker->SetLoop(loop);
        speaker->Play();
        // 49 frames of 0.02 s make 0.98 s, just short of the 1 s clip. The next frame reaches its
        // end, where a clip that does not loop must stop.
        world.Run(49);
        EXPECT_TRUE(speaker->IsPlaying());
        world.Run(1);
        EXPECT_EQ(speaker->IsPlaying(), loop);
        world.Run(100);
        EXPECT_EQ(speaker->IsPlaying(), loop);
        speaker->Stop();
    }
}

TEST_F(AudioOutputTest, PlayRestartsTheOwnClipAndANewClipStopsTheOldOne) {
    speaker->Play();
    world.Run(40);
    speaker->Play();
    world.Run(40);  // 0.8 s after the restart
    // 1.6 s have passed since the first Play, so the 1 s clip sounds now because the second Play
    // began it again.
    EXPECT_TRUE(speaker->IsPlaying());
    speaker->SetClip(audio.Clip("blip"));
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(Requests(), (std::vector<Asked>{{Kind::Play, "theme", 1},
                                              {Kind::Stop, "theme", 0},
                                              {Kind::Play, "theme", 1},
                                              {Kind::Stop, "theme", 0}}));
}

TEST_F(AudioOutputTest, DeactivatingOrDestroyingTheObjectSilencesItsOutput) {
    speaker->SetLoop(true);
    speaker->Play();
    speaker->PlayOneShot(audio.Clip("chime"));
    speaker->Owner().SetActive(false);
    EXPECT_EQ(audio.PlayingCount(), 0);
    speaker->Play();  // an inactive output plays nothing
    speaker->PlayOneShot(audio.Clip("chime"));
    EXPECT_EQ(audio.PlayingCount(), 0);
    speaker->Owner().SetActive(true);
    speaker->Play();
    world->Destroy(speaker->Owner());
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_EQ(Requests().back(), (Asked{Kind::Stop, "theme", 0}));
}

TEST_F(AudioOutputTest, PlayingWithoutAClipWarnsAndPlaysNothing) {
    speaker->SetClip({});
    speaker->Play();
    speaker->PlayOneShot({});
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_TRUE(audio.Requests().empty());
    // One warning comes from Play and one from PlayOneShot, and neither call leaves a request
    // behind.
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 2);
}

TEST_F(AudioOutputTest, TheDeviceCannotBeOpenedOnceSoundsHaveStarted) {
    speaker->Play();
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "before the first sound"));
}

}  // namespace
}  // namespace nf::test
