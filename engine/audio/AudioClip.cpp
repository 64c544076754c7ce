/*
 * Turns a clip name or ready samples into a playable clip, doing only the work needed to know its
 * length. Load picks a source by the files present and leaves a pending synthesiser patch, a
 * pending music render or a file path; the first two become samples later, through MakeSamples.
 * When loading fails the clip is still returned, with no samples and no path, which is what makes
 * it silent.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/audio/MusicPatch.h"
#include "engine/audio/SynthPatch.h"
#include "engine/platform/Log.h"

namespace nf {

namespace {

// Through SDL's file calls, which also reach the assets packed inside a phone's app.
std::optional<std::string> ReadWhole(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    std::size_t got;
    while ((got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    SDL_RWclose(file);
    return bytes;
}

bool Exists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file) SDL_RWclose(file);
    return file != nullptr;
}

// Builds the value from the highest byte down: the hex bytes 80 BB 00 00 give 0, 0, BB, then BB80,
// which is 48000. The caller must have checked that at + count lies within the bytes.
std::uint64_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The length of an Ogg Vorbis file without decoding it: the sample rate from the identification
// header on the first page, the sample count from the granule position of the last page.
std::optional<double> OggVorbisSeconds(const std::string& bytes) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || bytes.compare(0, 4, "OggS") != 0) return std::nullopt;
    // Byte 26 counts the entries of the segment table after the header, one byte each, so with one
    // segment the packet starts at 28.
    const std::size_t packet = kPageHeader + static_cast<unsigned char>(bytes[26]);
    if (bytes.size() < packet + 16 || bytes[packet] != 1 ||
        bytes.compare(packet + 1, 6, "vorbis") != 0) {
        return std::nullopt;
    }
    const auto rate = LittleEndian(bytes, packet + 12, 4);
    const std::size_t last = bytes.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + kPageHeader > bytes.size())
        return std::nullopt;
    // A granule position of -1 marks a page on which no packet ends, so it gives no length.
    // Otherwise 96000 samples at 48000 Hz give 2 seconds.
    const auto samples = static_cast<std::int64_t>(LittleEndian(bytes, last + 6, 8));
    if (samples < 0) return std::nullopt;
    return static_cast<double>(samples) / static_cast<double>(rate);
}

// Neither kind of slash is in the allowed set and ".." is refused, so the path Load builds stays
// in the audio folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name) : name_(std::move(name)) {}

AudioClip::~AudioClip() = default;

const std::vector<float>& AudioClip::Samples() const {
    MakeSamples(sampleCount_);
    return samples_;
}

std::span<const float> AudioClip::MakeSamples(std::size_t count) const {
    if (synth_) {
        // A patch is rendered whole whatever the count, and dropping it afterwards makes IsMade
        // true and keeps it from being rendered again.
        samples_ = synth_->Render();
        synth_.reset();
    }
    if (music_) {
        music_->RenderUntil(count);
        // An unfinished loop keeps its samples in the renderer, and the view covers only the part
        // that is ready.
        if (!music_->Done()) return {music_->Samples().data(), music_->Ready()};
        samples_ = music_->TakeSamples();
        music_.reset();
    }
    return samples_;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> mono, int rate,
                                                  std::string name) {
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(std::move(name)));
    // With a rate of zero or less no length can be worked out, so the clip stays silent; 24000
    // samples at 48000 last 0.5 seconds.
    if (rate > 0) {
        clip->seconds_ = static_cast<double>(mono.size()) / rate;
        clip->sampleCount_ = mono.size();
        clip->samples_ = std::move(mono);
        clip->rate_ = rate;
    }
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Load(Log& log, const std::string& root,
                                           const std::string& name) {
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(name));
    if (!SafeName(name)) {
        log.Error("\"{0}\" is not a valid audio clip name; it stays silent", name);
        return clip;
    }
    const std::string base = root + "/audio/" + name;
    if (const auto text = ReadWhole(base + ".json")) {
        // With exceptions off, bad JSON comes back as a discarded value. This block returns either
        // way, so a .json that fails does not fall back to a .wav or .ogg.
        const Json json = Json::parse(*text, nullptr, false);
        std::string error;
        if (json.is_discarded()) {
            log.Error("Audio clip audio/{0}.json is not valid JSON; it stays silent", name);
        } else if (json.is_object() && json.contains("tempo")) {
            MusicPatch loop;
            if (MusicPatch::Read(json, loop, error)) {
                clip->rate_ = loop.rate;
                clip->music_ = std::make_unique<MusicRender>(loop);
                clip->sampleCount_ = clip->music_->Length();
            }
        } else {
            SynthPatch patch;
            if (SynthPatch::Read(json, patch, error)) {
                clip->rate_ = patch.rate;
                clip->sampleCount_ = patch.Length();
                clip->synth_ = std::move(patch);
            }
        }
        if (!error.empty()) {
            log.Error("Audio clip audio/{0}.json: {1}; it stays silent", name, error);
        } else if (clip->rate_ > 0) {
            clip->seconds_ = static_cast<double>(clip->sampleCount_) / clip->rate_;
        }
        return clip;
    }
    if (Exists(base + ".wav")) {
        SDL_AudioSpec wave;
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV((base + ".wav").c_str(), &wave, &data, &length)) {
            log.Error("Audio clip audio/{0}.wav cannot be read ({1}); it stays silent", name,
                      SDL_GetError());
            return clip;
        }
        // The data is loaded only to measure it; playing decodes the file again from path_. 16-bit
        // stereo has 16 / 8 * 2 = 4 bytes a frame, so 192000 bytes at 48000 Hz last 1 second.
        const int frameBytes = SDL_AUDIO_BITSIZE(wave.format) / 8 * wave.channels;
        clip->seconds_ = static_cast<double>(length) / frameBytes / wave.freq;
        clip->path_ = base + ".wav";
        SDL_FreeWAV(data);
        return clip;
    }
    if (const auto bytes = ReadWhole(base + ".ogg")) {
        if (const auto seconds = OggVorbisSeconds(*bytes)) {
            clip->seconds_ = *seconds;
            clip->path_ = base + ".ogg";
        } else {
            log.Error("Audio clip audio/{0}.ogg is not an Ogg Vorbis file; it stays silent", name);
        }
        return clip;
    }
    log.Error("Audio clip \"{0}\" is missing (no audio/{0}.json, .wav or .ogg); it stays silent",
              name);
    return clip;
}

}  // namespace nf
