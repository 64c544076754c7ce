/*
 * Checks that music loops read from JSON render with the right pitches, lengths and seam, and that
 * bad or oversized patches are refused with a reason. The sound tests turn JSON into a patch with
 * LoopOf, render it to samples and measure those, mainly by counting zero crossings. One test
 * makes the same loop piece by piece with MusicRender and compares it with the whole. The refusal
 * tests are tables of JSON and expected error text, the last of them for SynthPatch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicPatch.h"

namespace nf::test {
namespace {

// A patch that does not read is reported as a failure with its reason, but the test goes on with
// whatever is in `patch`.
MusicPatch LoopOf(const char* json) {
    MusicPatch patch;
    std::string error;
    EXPECT_TRUE(MusicPatch::Read(Json::parse(json), patch, error)) << error;
    return patch;
}

// The biggest step from one sample to the next inside the clip.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

// Upward zero crossings per second over the samples [from, to).
double Hertz(const std::vector<float>& samples, int rate, std::size_t from, std::size_t to) {
    int crossings = 0;
    // Starts at from + 1 because each step looks back one sample. A crossing needs a sample below
    // zero first, so a stretch of plain zeros counts none. One crossing more or less shifts the
    // result by rate / (to - from), which is 1 Hz for 8000 samples at 8000 a second, so short
    // windows measure more coarsely.
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

TEST(MusicPatch, NotesThatRingPastTheEndCarryOnAtTheStartSoTheLoopHasNoSeam) {
    // One bar of four beats at 60 bpm; the note on beat 4 rings for 2.5 s, across the end.
    const MusicPatch loop = LoopOf(R"({ "tempo": 60, "beatsPerBar": 4, "bars": 1, "rate": 8000,
      "gain": 0.8, "parts": [ { "step": 1, "notes": ". . . G4", "voices": [
        { "wave": "Triangle", "startHz": 440, "endHz": 440, "attack": 0.05, "decay": 0.3,
          "sustain": 0.6, "release": 0.4, "length": 2.5, "lowPass": 2000, "level": 0.5 } ] } ] })");
    EXPECT_DOUBLE_EQ(loop.Seconds(), 4.0);
    const std::vector<float> samples = loop.Render();
    ASSERT_EQ(samples.size(), 32000u);
    // The note starts at 3 s and rings for 2.5 s, to 5.5 s, which is 1.5 s into the next pass of
    // the 4 s loop. The first second therefore holds nothing but its tail, and samples 12000 to
    // 24000, from 1.5 s to 3 s, come after it has ended and before it starts again.
    EXPECT_NEAR(Hertz(samples, 8000, 0, 8000), 392, 3) << "G4's tail sounds from the start";
    EXPECT_NEAR(Hertz(samples, 8000, 12000, 24000), 0, 0.5) << "and has ended by 1.5 s";
    EXPECT_LE(std::fabs(samples.front() - samples.back()), LargestStep(samples))
        << "the last sample flows into the first as any two neighbours do";
}

TEST(MusicPatch, NoteNamesHoldsAndHitsSetPitchAndLength) {
    const MusicPatch loop = LoopOf(R"({ "tempo": 120, "beatsPerBar": 4, "bars": 1, "rate": 16000,
      "parts": [ { "step": 0.5, "notes": "A4 - - - | C5 - x .", "voices": [
        { "wave": "Sine", "startHz": 440, "endHz": 440, "attack": 0.01, "decay": 0.01,
          "sustain": 1, "release": 0.01, "level": 0.5 } ] } ] })");
    // A step is half a beat of 0.5 s, so 0.25 s or 4000 samples. A4 fills samples 0 to 16000, C5
    // goes on to 24000, the hit to 28000 and the rest to 32000. The windows below begin 400
    // samples after each change, and those of the notes end 400 before the next, clear of the 160
    // samples that attack and release take.
    const std::vector<float> samples = loop.Render();
    ASSERT_EQ(samples.size(), 32000u);  // 2 s
    EXPECT_NEAR(Hertz(samples, 16000, 400, 15600), 440, 3) << "A4 held for four steps";
    EXPECT_NEAR(Hertz(samples, 16000, 16400, 23600), 523.25, 3) << "C5 held for two";
    EXPECT_NEAR(Hertz(samples, 16000, 24400, 27600), 440, 3) << "x sounds at the voice's pitch";
    EXPECT_NEAR(Hertz(samples, 16000, 28400, 32000), 0, 0.5) << "the last step rests";
}

TEST(MusicPatch, MadeAPieceAtATimeItIsTheWholeLoopAndWhatIsMadeNeverChanges) {
    // A pad that rings across the end, a bass line, noise hits and a melody of held notes.
    const MusicPatch loop = LoopOf(R"({ "tempo": 120, "beatsPerBar": 4, "bars": 2, "rate": 8000,
      "parts": [
        { "step": 4, "level": 0.5, "notes": "C3+Eb3+G3 Ab2+C3+Eb3", "voices": [
          { "wave": "Triangle", "attack": 0.3, "release": 0.5, "length": 2.8, "lowPass": 900 } ] },
        { "step": 0.5, "notes": "C2 . G2 -", "voices": [ { "wave": "Sine", "sustain": 0.8 } ] },
        { "step": 1, "level": 0.3, "notes": "x", "voices": [
          { "wave": "Noise", "delay": 0.02, "length": 0.1, "sustain": 0, "lowPass": 2000 } ] },
        { "step": 0.25, "notes": "E5 - - . G5 - Bb5 . | C6 - - - . . . .", "voices": [
          { "wave": "Sine", "release": 0.2 }, { "wave": "Triangle", "level": 0.3 } ] } ] })");
    const std::vector<float> whole = loop.Render();
    ASSERT_EQ(whole.size(), 32000u);
    MusicRender render(loop);
    EXPECT_EQ(render.Length(), whole.size());
    EXPECT_EQ(render.Ready(), 0u) << "nothing is made before it is asked for";
    // Asks for 1500 samples more each time. That does not divide 32000, so an ask can go past the
    // end (31500, then 33000), and the minimum caps what must be ready.
    for (std::size_t asked = 0; !render.Done(); asked += 1500) {
        render.RenderUntil(asked);
        ASSERT_GE(render.Ready(), std::min(asked, whole.size()));
        // Starts again from sample 0 on each pass, so a later piece that altered samples already
        // handed out would be caught. The pad's second chord begins at 2 s and rings for 2.8 s, so
        // even the first piece must hold its tail.
        for (std::size_t i = 0; i < render.Ready(); ++i)
            ASSERT_EQ(render.Samples()[i], whole[i]) << "sample " << i << " after " << asked;
    }
    EXPECT_EQ(render.TakeSamples(), whole);
}

TEST(MusicPatch, BadLoopsAreRefusedWithTheReason) {
    // Each entry has a single cause for refusal. Where bars and step are left out the loop has 16
    // steps: a pattern of three cannot repeat evenly in it, as 16 / 3 is not whole, and steps of 3
    // beats do not fill it either.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({ "tempo": 0, "parts": [] })", "tempo"},
        {R"({ "tempo": 100, "parts": [] })", "parts: a loop needs at least one part"},
        {R"({ "tempo": 100, "bars": 64 })", "must not last over 60 seconds"},
        {R"({ "tempo": 100, "parts": [ { "notes": "H4", "voices": [ {} ] } ] })",
         "parts[0].notes: \"H4\" is not a note"},
        {R"({ "tempo": 100, "parts": [ { "notes": "- C4", "voices": [ {} ] } ] })",
         "cannot begin with a hold"},
        {R"({ "tempo": 100, "parts": [ { "notes": "C4 D4 E4", "voices": [ {} ] } ] })",
         "3 steps do not divide the loop's 16"},
        {R"({ "tempo": 100, "parts": [ { "step": 3, "notes": "C4", "voices": [ {} ] } ] })",
         "not a whole number of steps"},
        {R"({ "tempo": 100, "parts": [ { "notes": "C4", "voices": [] } ] })",
         "parts[0].voices: a part needs at least one voice"},
        {R"({ "tempo": 100, "parts": [ { "notes": "C4", "voices": [ { "sustain": 2 } ] } ] })",
         "parts[0].voices[0].sustain"},
        {R"({ "tempo": 100, "parts": [ { "notes": "C4", "tune": 1, "voices": [ {} ] } ] })",
         "unknown field"},
    };
    for (const auto& c : cases) {
        MusicPatch patch;
        std::string error;
        EXPECT_FALSE(MusicPatch::Read(Json::parse(c.json), patch, error)) << c.json;
        // The reason is looked for anywhere in the error, so an entry may give just the field's
        // name or the full message with its path.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(MusicPatch, NumbersThatWouldSizeTooMuchWorkAreRefusedWithTheirValueAndRange) {
    // Each would have the loader list hundreds of millions of notes, overflow a step count, or
    // make the loop cost more per frame than a frame has.
    std::string twoThousandVoices = "[";
    // The comma goes before each voice except the first, since JSON allows none after the last.
    for (int i = 0; i < 2000; ++i)
        twoThousandVoices += std::string(i ? "," : "") + R"({ "length": 30 })";
    twoThousandVoices += "]";
    std::string manyChords = "C4";
    // Makes one chord of 301 notes. Over the 16 steps of the loop that is 301 * 16 = 4816 note
    // voices, the number the error must report against the limit of 4096.
    for (int i = 0; i < 300; ++i)
        manyChords += "+C4";
    // The last entry passes the limits on single fields and on the note count: 16 steps a beat
    // over 16 beats with three notes each are 768. It is refused for overlap, as 768 notes of 2 s
    // within a 9.6 s loop keep about 160 voices sounding at once. Its expected text stops before
    // the figure, so the test does not fix that number.
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {R"({ "tempo": 100, "bars": 8, "parts": [ { "step": 5.9604645e-8, "notes": "x",
              "voices": [ {} ] } ] })",
         "parts[0].step: 5.9604645e-08 is outside 0.0625..1024"},
        {R"({ "tempo": 100, "parts": [ { "step": 1e-30, "notes": "x", "voices": [ {} ] } ] })",
         "parts[0].step: 1e-30 is outside 0.0625..1024"},
        {R"({ "tempo": 100, "parts": [ { "notes": "x", "voices": )" + twoThousandVoices + " } ] }",
         "parts[0].voices: 2000 is outside 1..16"},
        {R"({ "tempo": 100, "parts": [ { "notes": ")" + manyChords + R"(", "voices": [ {} ] } ] })",
         "parts[0].notes (note voices of the loop so far): 4816 is outside 0..4096"},
        {R"({ "tempo": 100, "parts": [ { "notes": "x", "voices": [ { "length": 1e9 } ] } ] })",
         "parts[0].voices[0].length: 1000000000 is outside 0..30"},
        {R"({ "tempo": 100, "parts": [ { "notes": "x", "voices": [ { "delay": 1e30 } ] } ] })",
         "parts[0].voices[0].delay: 1e+30 is outside 0..30"},
        {R"({ "tempo": 100, "rate": 10000000, "parts": [ { "notes": "x", "voices": [ {} ] } ] })",
         "rate: 10000000 is outside 8000..48000"},
        {R"({ "tempo": 100, "parts": [ { "step": 0.0625, "notes": "C4+E4+G4",
              "voices": [ { "length": 2 } ] } ] })",
         "parts (voices sounding at once, on average): "},
    };
    for (const auto& c : cases) {
        MusicPatch patch;
        std::string error;
        EXPECT_FALSE(MusicPatch::Read(Json::parse(c.json), patch, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(SynthPatch, NumbersThatWouldSizeTooMuchWorkAreRefusedWithTheirValueAndRange) {
    std::string twoThousandVoices = "[";
    for (int i = 0; i < 2000; ++i)
        twoThousandVoices += std::string(i ? "," : "") + "{}";
    twoThousandVoices += "]";
    // Limits apply to sums as well as to single fields: three voices of 30 s are each within
    // range, but together they sound for 90 s and exceed 60. With 2000 voices the reason expected
    // is the count, not the far larger sum of seconds.
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {R"({ "seconds": 30, "voices": )" + twoThousandVoices + " }",
         "voices: 2000 is outside 1..16"},
        {R"({ "seconds": 30, "voices": [ {}, {}, {} ] })",
         "voices (seconds sounded, added up): 90 is outside 0..60"},
        {R"({ "seconds": 1e9, "voices": [ {} ] })", "seconds: 1000000000 is outside 0..30"},
        {R"({ "rate": 96000, "voices": [ {} ] })", "rate: 96000 is outside 8000..48000"},
        {R"({ "voices": [ { "startHz": 1e7 } ] })",
         "voices[0].startHz: 10000000 is outside 1..24000"},
        {R"({ "voices": [ { "release": -1 } ] })", "voices[0].release: -1 is outside 0..30"},
    };
    // A new patch and error string for each entry keep one refusal from showing up in the next.
    for (const auto& c : cases) {
        SynthPatch patch;
        std::string error;
        EXPECT_FALSE(SynthPatch::Read(Json::parse(c.json), patch, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
}  // namespace nf::test
