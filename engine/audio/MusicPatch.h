#pragma once

#include <string>
#include <vector>

#include "engine/audio/SynthPatch.h"
#include "engine/reflect/Serialize.h"

namespace nf {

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

}  // namespace nf
