#include "engine/audio/MusicPatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nf {

namespace {

// One step of a pattern: a rest, a hold of what sounds, or notes to start (as pitch ratios to
// A4).
struct Step {
    enum Kind { Rest, Hold, Notes } kind = Rest;
    std::vector<double> pitches;
};

// A sounding note: its start and length in steps and its pitch ratio to A4.
struct Note {
    long start;
    long steps;
    double pitch;
};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto begin = text.find_first_not_of(" \t\r\n", at);
        if (begin == std::string_view::npos) break;
        const auto end = std::min(text.find_first_of(" \t\r\n", begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// "C4" is middle C; the ratio to A4 of a note name, or nothing when it is not one.
std::optional<double> PitchOf(std::string_view name) {
    static constexpr int kFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kFromC[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return std::pow(2.0, (midi - 69) / 12.0);
}

bool ParsePattern(std::string_view notes, std::vector<Step>& steps, std::string& error) {
    for (const std::string_view word : Words(notes)) {
        if (word == "|") continue;
        Step step;
        if (word == ".") {
            step.kind = Step::Rest;
        } else if (word == "-") {
            if (steps.empty()) {
                error = "a pattern cannot begin with a hold";
                return false;
            }
            step.kind = Step::Hold;
        } else if (word == "x") {
            step.kind = Step::Notes;
            step.pitches = {1.0};
        } else {
            step.kind = Step::Notes;
            std::size_t begin = 0;
            while (begin <= word.size()) {
                const auto end = std::min(word.find('+', begin), word.size());
                const auto pitch = PitchOf(word.substr(begin, end - begin));
                if (!pitch) {
                    error = "\"" + std::string(word) + "\" is not a note, chord, x, . or -";
                    return false;
                }
                step.pitches.push_back(*pitch);
                begin = end + 1;
            }
        }
        steps.push_back(std::move(step));
    }
    if (steps.empty()) error = "a pattern needs at least one step";
    return !steps.empty();
}

// Steps of `step` beats in the loop, or 0 when they do not fill it exactly.
long LoopSteps(const MusicPatch& patch, float step) {
    const double count = patch.bars * patch.beatsPerBar / static_cast<double>(step);
    const double whole = std::round(count);
    const bool exact = std::fabs(count - whole) < 1e-6 && whole >= 1 && whole <= kMusicMaxSteps;
    return exact ? static_cast<long>(whole) : 0;
}

// The notes a part plays over the whole loop; a hold lengthens the notes of the step before.
std::vector<Note> NotesOf(const std::vector<Step>& pattern, long loopSteps) {
    std::vector<Note> notes;
    std::size_t sounding = 0;  // notes[sounding..] are the ones a hold lengthens
    bool holding = false;
    for (long s = 0; s < loopSteps; ++s) {
        const Step& step = pattern[static_cast<std::size_t>(s) % pattern.size()];
        if (step.kind == Step::Notes) {
            sounding = notes.size();
            for (const double pitch : step.pitches)
                notes.push_back({s, 1, pitch});
            holding = true;
        } else if (step.kind == Step::Hold && holding) {
            for (std::size_t n = sounding; n < notes.size(); ++n)
                ++notes[n].steps;
        } else {
            holding = false;
        }
    }
    return notes;
}

// How long a voice of a note sounds: its own length, or the held note's less its delay; 0 or less
// when it does not sound at all.
double VoiceSeconds(const SynthVoice& voice, double held) {
    return voice.length > 0 ? voice.length : held - voice.delay;
}

// What the voices of the loop add up to, checked part by part as they are read, so that a part
// that asks for too much is refused before its notes are listed.
struct Load {
    double noteVoices = 0;
    double seconds = 0;  // sounded by every note voice, added up
};

std::string CheckPart(const MusicPatch& patch, const MusicPart& part, Load& load) {
    std::string problem = LimitProblem("step", part.step, kMusicStep);
    if (!problem.empty()) return problem;
    if (!(part.level >= 0 && part.level <= 1)) return "level: must lie in 0..1";
    if (part.voices.empty()) return "voices: a part needs at least one voice";
    problem = LimitProblem("voices", part.voices.size(), kSynthVoices);
    if (!problem.empty()) return problem;
    for (std::size_t i = 0; i < part.voices.size(); ++i) {
        problem = part.voices[i].Problem();
        if (!problem.empty()) return "voices[" + std::to_string(i) + "]." + problem;
    }
    std::vector<Step> steps;
    std::string error;
    if (!ParsePattern(part.notes, steps, error)) return "notes: " + error;
    const long loop = LoopSteps(patch, part.step);
    if (loop == 0) return "step: the loop is not a whole number of steps";
    if (loop % static_cast<long>(steps.size()) != 0) {
        return "notes: " + std::to_string(steps.size()) + " steps do not divide the loop's " +
               std::to_string(loop);
    }
    double perPass = 0;
    for (const Step& step : steps)
        perPass += static_cast<double>(step.pitches.size());
    load.noteVoices += perPass * static_cast<double>(loop / static_cast<long>(steps.size())) *
                       static_cast<double>(part.voices.size());
    problem =
        LimitProblem("notes (note voices of the loop so far)", load.noteVoices, kMusicNoteVoices);
    if (!problem.empty()) return problem;
    const double stepSeconds = part.step * 60.0 / patch.tempo;
    for (const Note& note : NotesOf(steps, loop)) {
        for (const SynthVoice& voice : part.voices)
            load.seconds += std::max(0.0, VoiceSeconds(voice, note.steps * stepSeconds));
    }
    return {};
}

std::string Check(const MusicPatch& patch) {
    if (!(patch.tempo >= 20 && patch.tempo <= 300)) return "tempo: must lie in 20..300";
    if (patch.beatsPerBar < 1 || patch.beatsPerBar > 16) return "beatsPerBar: must lie in 1..16";
    if (patch.bars < 1 || patch.bars > 64) return "bars: must lie in 1..64";
    if (patch.Seconds() > 60) return "bars: the loop must not last over 60 seconds";
    std::string problem = LimitProblem("rate", patch.rate, kSynthRate);
    if (!problem.empty()) return problem;
    if (!(patch.gain >= 0 && patch.gain <= 1)) return "gain: must lie in 0..1";
    if (patch.parts.empty()) return "parts: a loop needs at least one part";
    problem = LimitProblem("parts", patch.parts.size(), kMusicParts);
    if (!problem.empty()) return problem;
    Load load;
    for (std::size_t i = 0; i < patch.parts.size(); ++i) {
        problem = CheckPart(patch, patch.parts[i], load);
        if (!problem.empty()) return "parts[" + std::to_string(i) + "]." + problem;
    }
    // The loop is made while it plays, a slice every frame: what sounds at once, on average, is
    // what each frame pays.
    return LimitProblem("parts (voices sounding at once, on average)",
                        load.seconds / patch.Seconds(), kMusicVoicesAtOnce);
}

}  // namespace

void MusicPart::Reflect(TypeBuilder<MusicPart>& type) {
    type.Field("step", &MusicPart::step)
        .Field("level", &MusicPart::level)
        .Field("notes", &MusicPart::notes)
        .Field("voices", &MusicPart::voices);
}

void MusicPatch::Reflect(TypeBuilder<MusicPatch>& type) {
    type.Field("tempo", &MusicPatch::tempo)
        .Field("beatsPerBar", &MusicPatch::beatsPerBar)
        .Field("bars", &MusicPatch::bars)
        .Field("rate", &MusicPatch::rate)
        .Field("gain", &MusicPatch::gain)
        .Field("parts", &MusicPatch::parts);
}

bool MusicPatch::Read(const Json& json, MusicPatch& patch, std::string& error) {
    MusicPatch read;
    if (!ReadRecord(json, read, error, "a music loop")) return false;
    error = Check(read);
    if (!error.empty()) return false;
    patch = std::move(read);
    return true;
}

double MusicPatch::Seconds() const {
    return bars * beatsPerBar * 60.0 / tempo;
}

std::vector<float> MusicPatch::Render() const {
    return MusicRender(*this).TakeSamples();
}

MusicRender::MusicRender(const MusicPatch& patch)
    : length_(static_cast<std::size_t>(std::lround(patch.Seconds() * patch.rate))),
      rate_(patch.rate),
      gain_(patch.gain) {
    const std::size_t total = length_;
    for (const MusicPart& part : patch.parts) {
        std::vector<Step> pattern;
        std::string unused;
        if (!ParsePattern(part.notes, pattern, unused)) continue;
        const double stepSeconds = part.step * 60.0 / patch.tempo;
        for (const Note& note : NotesOf(pattern, LoopSteps(patch, part.step))) {
            const double start = note.start * stepSeconds;
            const double held = note.steps * stepSeconds;
            for (SynthVoice voice : part.voices) {
                const double seconds = VoiceSeconds(voice, held);
                if (seconds <= 0) continue;
                voice.level *= part.level;
                const auto first =
                    static_cast<std::size_t>(std::lround((start + voice.delay) * rate_));
                voices_.push_back({first, seconds, note.pitch, voice});
            }
        }
    }
    // A sample of margin: whether the voice's last sample lands on the loop's last is a
    // rounding away, and a voice counted as wrapping when it does not costs nothing.
    const auto wraps = [&](const NoteVoice& v) {
        return static_cast<double>(v.first) + v.seconds * rate_ + 1 >= static_cast<double>(total);
    };
    const auto split = std::stable_partition(voices_.begin(), voices_.end(), wraps);
    wrapping_ = static_cast<std::size_t>(split - voices_.begin());
    std::stable_sort(split, voices_.end(),
                     [](const NoteVoice& a, const NoteVoice& b) { return a.first < b.first; });
}

std::size_t MusicRender::Frontier() const {
    if (next_ == voices_.size()) return length_;
    if (next_ < wrapping_) return 0;
    return std::min(voices_[next_].first, length_);
}

void MusicRender::RenderUntil(std::size_t count) {
    if (Done()) return;
    if (samples_.empty()) {
        mix_.assign(length_, 0.0);
        samples_.assign(length_, 0.0f);
    }
    count = std::min(count, length_);
    while (Frontier() < count) {
        const NoteVoice& v = voices_[next_++];
        v.voice.MixInto(mix_, v.first, v.seconds, rate_, v.pitch, true, noise_);
    }
    for (const std::size_t final = Frontier(); converted_ < final; ++converted_)
        samples_[converted_] = static_cast<float>(std::clamp(mix_[converted_] * gain_, -1.0, 1.0));
    if (Done()) mix_ = {};
}

std::vector<float> MusicRender::TakeSamples() {
    RenderUntil(Length());
    return std::move(samples_);
}
}  // namespace nf
