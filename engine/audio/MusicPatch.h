#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SynthPatch.h"
#include "engine/reflect/Serialize.h"

namespace nf {

/// What a music loop may ask for, beyond what each of its voices may (SynthPatch.h).
inline constexpr Limit kMusicParts{1, 16};         ///< parts of a loop
inline constexpr Limit kMusicStep{0.0625, 1024};   ///< beats per step
inline constexpr long kMusicMaxSteps = 16384;      ///< steps of a part over the loop
inline constexpr Limit kMusicNoteVoices{0, 4096};  ///< notes times voices, all parts
inline constexpr Limit kMusicVoicesAtOnce{0, 32};  ///< voices sounding together, on average

/// One line of a music loop: a pattern of notes played by a layered instrument.
///
/// The pattern is a list of steps separated by blanks, each `step` beats long: a note ("C3",
/// "F#4", "Bb2"), a chord of notes joined by "+" ("C3+Eb3+G3"), "x" for a hit at the voices'
/// own pitch (drums), "." for a rest, "-" to hold what sounds one step longer; "|" marks bars
/// and is skipped. A pattern shorter than the loop repeats; its length must divide the loop's.
struct MusicPart {
    NF_RECORD(MusicPart)
    static void Reflect(TypeBuilder<MusicPart>& type);

    float step = 1;                  ///< beats per step of the pattern
    float level = 1;                 ///< loudness of the part in the mix, 0..1
    std::string notes;               ///< the pattern
    std::vector<SynthVoice> voices;  ///< the instrument's layers, authored as if playing A4
                                     ///< (440 Hz): a note transposes every layer, keeping its
                                     ///< own glide; a layer of length 0 lasts the held note
};

/// An authored music loop made at load time (assets/audio/NAME.json with a "tempo"): parts of
/// note patterns over a number of bars. Notes that ring past the loop's end carry on at its
/// start, so the loop repeats without a seam.
struct MusicPatch {
    NF_RECORD(MusicPatch)
    static void Reflect(TypeBuilder<MusicPatch>& type);

    float tempo = 100;             ///< beats per minute
    int beatsPerBar = 4;           ///< beats in a bar
    int bars = 4;                  ///< length of the loop in bars
    int rate = 32000;              ///< samples per second
    float gain = 0.7f;             ///< loudness of the whole mix, 0..1
    std::vector<MusicPart> parts;  ///< played together

    /// Reads a loop from JSON and checks its patterns; false with the reason (and the key) in
    /// `error`.
    static bool Read(const Json& json, MusicPatch& patch, std::string& error);
    /// Length of the loop in seconds.
    double Seconds() const;
    /// The mono samples of one pass of the loop; the last flows into the first.
    std::vector<float> Render() const;
};

/// A music loop made a piece at a time, so that a long loop never stalls the frame that first
/// asks for it. Its note voices are mixed one at a time: first those that ring across the loop's
/// end into its start, then the others in the order they start; so every sample before the start
/// of the next voice to mix is final. Mixing it to the end gives what `MusicPatch::Render` gives.
class MusicRender {
public:
    /// Prepares the loop of a checked patch (one that `MusicPatch::Read` accepted).
    explicit MusicRender(const MusicPatch& patch);

    /// Samples per second.
    int Rate() const { return rate_; }
    /// Length of the loop in samples.
    std::size_t Length() const { return length_; }
    /// How many samples from the start are made and final.
    std::size_t Ready() const { return converted_; }
    /// True once the whole loop is made.
    bool Done() const { return converted_ == length_; }
    /// Mixes note voices until at least `count` samples (at most the loop's length) are final.
    void RenderUntil(std::size_t count);
    /// The loop's samples once the first are made: final before `Ready()`, silence after it.
    const std::vector<float>& Samples() const { return samples_; }
    /// Hands over the samples, made to the end first; the render is spent after it.
    std::vector<float> TakeSamples();

private:
    // One voice of one note: where it starts, how long it sounds, its pitch.
    struct NoteVoice {
        std::size_t first;
        double seconds;
        double pitch;
        SynthVoice voice;
    };

    // Where the next voice to mix starts: every sample before it is final.
    std::size_t Frontier() const;

    std::vector<NoteVoice> voices_;  // in mixing order
    std::size_t wrapping_ = 0;       // voices_[0..wrapping_) ring across the end
    std::size_t next_ = 0;           // the next voice to mix
    std::size_t length_;
    std::vector<double> mix_;  // made on the first call that renders, gone once done
    std::vector<float> samples_;
    std::size_t converted_ = 0;  // samples_ made from mix_ so far
    int rate_;
    double gain_;
    std::uint32_t noise_ = 0x9E3779B9u;  // fixed seed: a loop always sounds the same
};

}  // namespace nf
