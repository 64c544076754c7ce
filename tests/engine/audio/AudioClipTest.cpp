/*
 * Checks how sound clips come to be: synthesised from authored patches, read from WAV and Ogg
 * files, or left silent when the source is missing or damaged. The helpers write tiny files byte
 * by byte, so the expected lengths are known exactly. Most tests ask the world's AudioSystem for a
 * clip by name and run without a device. The last two play through SDL's dummy driver, which has
 * to be opened before the first sound starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempDir.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read at once. Binary mode keeps newline bytes in the content as they are.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Appends the low `bytes` bytes of the value, lowest first, as both WAV and Ogg store numbers.
// 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV file of `frames` silent frames.
std::string Wav(int rate, int frames) {
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, and the samples follow at 2 bytes a frame.
    Put(out, 36 + frames * 2, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, rate, 4);
    // Bytes per second, then bytes per frame: one channel of 16 bits takes 2 bytes, so 22050
    // frames a second give 44100 bytes a second.
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, frames * 2, 4);
    out.append(frames * 2, '\0');
    return out;
}

// The two pages of an Ogg Vorbis stream that carry its rate and its length.
std::string Ogg(int rate, std::uint32_t samples) {
    // Builds a page that holds one packet. The fields after the magic are version, flags, a
    // position in 8 bytes of which the upper four are zero, stream number, page number and a
    // checksum left at zero. Then come the segment count, 1, and the packet's size in a single
    // byte, which is enough for the 31 and 20 bytes used here.
    auto page = [](std::uint32_t granule, const std::string& packet) {
        std::string out = "OggS";
        out.push_back(0);
        out.push_back(0);
        Put(out, granule, 4);
        Put(out, 0, 4);
        Put(out, 1, 4);
        Put(out, 0, 4);
        Put(out, 0, 4);
        out.push_back(1);
        out.push_back(static_cast<char>(packet.size()));
        return out + packet;
    };
    std::string ident = "\x01vorbis";
    Put(ident, 0, 4);
    ident.push_back(1);
    Put(ident, rate, 4);
    ident.append(15, '\0');
    // The position on the last page is the stream's length in samples, so 132300 at a rate of
    // 44100 means 3 s. The second packet is filler and holds no real audio.
    return page(0, ident) + page(samples, std::string(20, '\x55'));
}

TEST(AudioClip, AuthoredSoundsAreSynthesisedSoftAndStartAndEndSilent) {
    TestWorld world;
    auto& audio = world->Service<AudioSystem>();
    for (const char* name : {"click", "jump", "manaPick"}) {
        SCOPED_TRACE(name);
        const auto clip = audio.Clip(name);
        ASSERT_FALSE(clip->IsSilent());
        const auto& samples = clip->Samples();
        ASSERT_GT(samples.size(), 100u);
        EXPECT_GT(clip->Seconds(), 0.03);
        EXPECT_LT(clip->Seconds(), 1.0);
        float peak = 0;
        for (const float s : samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 0.95f);  // headroom: nothing clips
        // No click at either end: the envelopes open from and close to silence.
        EXPECT_LT(std::fabs(samples.front()), 0.01f);
        EXPECT_LT(std::fabs(samples.back()), 0.01f);
    }
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST(AudioClip, SynthesisedClipsAreMeasuredAtLoadAndMadeOnlyWhenAskedFor) {
    TestWorld world;
    auto& audio = world->Service<AudioSystem>();
    const auto track = audio.Clip("safeZoneTrack");
    const auto click = audio.Clip("click");
    EXPECT_FALSE(track->IsMade());
    EXPECT_FALSE(click->IsMade());
    // The value is 1920 / 70, about 27.43 s. Writing 70.0 keeps the division from being done in
    // integers, which would give 27 and miss the tolerance.
    EXPECT_NEAR(track->Seconds(), 8 * 4 * 60 / 70.0, 1e-3);
    EXPECT_EQ(track->SampleCount(),
              static_cast<std::size_t>(std::lround(track->Seconds() * track->SampleRate())));

    // A silent world plays them for as long as they last without making a sample.
    auto speaker = world->CreateObject("speaker")->AddComponent<AudioOutput>();
    speaker->SetClip(track);
    speaker->SetLoop(true);
    speaker->Play();
    speaker->PlayOneShot(click, 1);
    world.Run(30, 1.0f / 60);
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_FALSE(track->IsMade());
    EXPECT_FALSE(click->IsMade());

    // A loop is made from its start as far as asked; the rest waits.
    const std::size_t second = static_cast<std::size_t>(track->SampleRate());
    const auto start = track->MakeSamples(second);
    EXPECT_GE(start.size(), second);
    EXPECT_LT(start.size(), track->SampleCount());
    EXPECT_FALSE(track->IsMade());
    // The start is copied before Samples() makes the rest, so the comparison further down uses the
    // values as they were then, even if the returned range looks into the clip's own storage.
    const std::vector<float> made(start.begin(), start.end());
    ASSERT_EQ(track->Samples().size(), track->SampleCount());
    EXPECT_TRUE(track->IsMade());
    EXPECT_TRUE(std::equal(made.begin(), made.end(), track->Samples().begin()))
        << "the start made first is the start of the whole loop";
    // Asking for a single sample is enough to get the complete click, unlike the loop above, which
    // stopped short of its end.
    EXPECT_EQ(click->MakeSamples(1).size(), click->SampleCount()) << "a sound is made whole";
    EXPECT_TRUE(click->IsMade());
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST(AudioClip, TemplateFieldsReferToClipsByName) {
    TestWorld world;
    // The template names its component by a type string, so the audio types are registered before
    // it is parsed.
    RegisterAudioTypes(*world);
    const Json json = Json::parse(R"({ "name": "Speaker", "components": [
        { "type": "AudioOutput", "clip": "@jump", "volume": 0.55, "loop": true } ] })");
    const auto made = world->GetAssets().ParseTemplate("speaker", json, "speaker.json");
    ASSERT_TRUE(made);
    const auto output = made->GetComponent<AudioOutput>();
    ASSERT_TRUE(output);
    ASSERT_TRUE(output->Clip());
    EXPECT_EQ(output->Clip()->Name(), "jump");
    EXPECT_EQ(output->Clip(), world->Service<AudioSystem>().Clip("jump"));
    EXPECT_FLOAT_EQ(output->Volume(), 0.55f);
    EXPECT_TRUE(output->Loop());
}

TEST(AudioClip, FilesAreMeasuredWithoutADevice) {
    TempDir assets;
    std::filesystem::create_directories(assets.Path() / "audio");
    WriteFile(assets.File("audio/step.wav"), Wav(22050, 11025));
    WriteFile(assets.File("audio/track.ogg"), Ogg(44100, 44100 * 3));
    TestWorld world(TestOptions(assets.Path().string()));
    auto& audio = world->Service<AudioSystem>();
    // 11025 frames at 22050 a second last 0.5 s, and 132300 samples at 44100 last 3 s. Both
    // quotients are exact, so the lengths are compared as doubles without a wider tolerance.
    EXPECT_DOUBLE_EQ(audio.Clip("step")->Seconds(), 0.5);
    EXPECT_DOUBLE_EQ(audio.Clip("track")->Seconds(), 3.0);
    EXPECT_FALSE(audio.Clip("track")->IsSilent());
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST(AudioClip, MissingOrDamagedClipsAreReportedOnceAndStaySilent) {
    TempDir assets;
    std::filesystem::create_directories(assets.Path() / "audio");
    WriteFile(assets.File("audio/notjson.json"), "{ \"seconds\": ");
    WriteFile(assets.File("audio/novoice.json"), R"({ "seconds": 0.2, "voices": [] })");
    WriteFile(assets.File("audio/badfield.json"), R"({ "voices": [ { "wave": "Square" } ] })");
    WriteFile(assets.File("audio/broken.wav"), "RIFF and then nothing sensible");
    WriteFile(assets.File("audio/broken.ogg"), "OggS, or so it claims");
    TestWorld world(TestOptions(assets.Path().string()));
    auto& audio = world->Service<AudioSystem>();
    auto speaker = world->CreateObject("speaker")->AddComponent<AudioOutput>();
    // The names cover JSON that is cut short, an empty voice list, a wave that is not accepted,
    // damaged audio data, a name with no file and a path that climbs out of the audio folder.
    // "broken" exists as both .wav and .ogg, yet it still has to give a single error.
    for (const char* name :
         {"notjson", "novoice", "badfield", "broken", "absent", "../data/EventSystemSO"}) {
        SCOPED_TRACE(name);
        // Clearing the log for each name makes the counts below belong to that name alone. The
        // second request must return the same clip and leave the count at 1.
        world.log->lines.clear();
        const auto clip = audio.Clip(name);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->IsSilent());
        EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
        EXPECT_EQ(audio.Clip(name), clip);
        EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
        speaker->SetClip(clip);
        speaker->Play();
        EXPECT_FALSE(speaker->IsPlaying());
    }
}

TEST(AudioClip, PlaysThroughTheMixerOnADevice) {
    // SDL's dummy driver consumes sound in real time without hardware, so the device backend
    // runs here as it would on a phone.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TestWorld world;
    auto& audio = world->Service<AudioSystem>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "no dummy audio driver";
    auto speaker = world->CreateObject("speaker")->AddComponent<AudioOutput>();
    speaker->SetClip(audio.Clip("jump"));
    speaker->SetLoop(true);
    speaker->Play();
    // 22050 samples at 22050 a second make a hum of 1 s, long enough to be still playing when the
    // sounds are counted.
    speaker->PlayOneShot(
        audio.AddClip(AudioClip::FromSamples(std::vector<float>(22050, 0.1f), 22050, "hum")), 0.5f);
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 2);
    speaker->SetVolume(0.3f);
    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0);
    // The request list fills when the system is silent; here the sounds went to the device, so it
    // stays empty.
    EXPECT_TRUE(audio.Requests().empty());
}

TEST(AudioClip, AMusicLoopPlaysOnADeviceFromItsFirstSecondAndIsMadeWhileItPlays) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TestWorld world;
    auto& audio = world->Service<AudioSystem>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "no dummy audio driver";
    const auto track = audio.Clip("safeZoneTrack");
    auto speaker = world->CreateObject("speaker")->AddComponent<AudioOutput>();
    speaker->SetClip(track);
    speaker->SetLoop(true);
    speaker->Play();
    EXPECT_TRUE(speaker->IsPlaying()) << "it sounds at once";
    EXPECT_FALSE(track->IsMade()) << "with only its start made";
    // A slice a frame: a loop of 27 s is whole within a few seconds of frames.
    world.Run(240, 1.0f / 60);
    // Four seconds of frames have now run, so the loop was made well ahead of its playing: 27.43 s
    // over 240 frames is about 0.11 s of sound a frame, against 0.017 s heard.
    EXPECT_TRUE(track->IsMade());
    EXPECT_TRUE(speaker->IsPlaying()) << "and goes on repeating";
    speaker->Stop();
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace nf::test
