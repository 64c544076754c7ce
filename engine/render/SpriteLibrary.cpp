/*
 * Finds sprites by name, reads their size from the file header alone, and hands out references to
 * sprites it owns. Load looks in the map first and calls Read for a new name; Read tries an SVG,
 * then a PNG, and turns every failure into a logged placeholder, so a caller gets a sprite
 * whatever happens. The size readers return nothing when a file doesn't give a usable size, and
 * leave the reporting to Read. The constructor also registers Load with the world's assets, so
 * references in data end up in the same map.
 */
#include "engine/render/SpriteLibrary.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/World.h"
#include "engine/platform/Assets.h"

namespace nf {

namespace {

bool Exists(const std::string& path) {
    // True only when the file can be opened for reading, so an unreadable file counts as absent.
    return std::ifstream(path, std::ios::binary).good();
}

// The text of the root <svg ...> tag. Reads the file only as far as that tag ends, so loading a
// sprite stays cheap however large its drawing is.
std::optional<std::string> ReadSvgTag(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char chunk[2048];
    while (in) {
        in.read(chunk, sizeof chunk);
        // The last read usually comes up short and fails, yet gcount still tells how many bytes
        // arrived, so they are searched before the loop ends.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Each chunk is added to the text and the search starts over from the front, so a tag cut
        // in two by a chunk border is still found.
        for (std::size_t at = text.find("<svg"); at != std::string::npos;
             at = text.find("<svg", at + 1)) {
            // The character after the name has not been read yet; the next chunk will decide.
            if (at + 4 >= text.size()) break;
            const char next = text[at + 4];
            // The name must end here, or a longer one such as <svgfoo would be taken for the root.
            if (next != ' ' && next != '\t' && next != '\n' && next != '\r' && next != '>') {
                continue;
            }
            const std::size_t end = text.find('>', at);
            // The tag is returned without its closing bracket.
            if (end != std::string::npos) return text.substr(at, end - at);
            break;
        }
    }
    return std::nullopt;
}

// The value of attribute `name` in a tag, when present.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        const char before = at > 0 ? tag[at - 1] : ' ';
        // Only a name after white space counts, so looking for width passes over stroke-width.
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t'))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t'))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

// A length in user units: a plain number or one in px; anything else (%, mm) is not a size the
// sprite can take.
std::optional<float> UserLength(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Written as a negation so that NaN is refused along with zero and negative numbers.
    if (end == text.c_str() || !(value > 0)) return std::nullopt;
    // Whatever strtof left over is the unit: "120px" leaves "px" and gives 120, while "50%" leaves
    // "%" and is refused.
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

// World size of an SVG: its viewBox, else its width and height, in user units / 100.
std::optional<Vec2> ReadSvgSize(const std::string& path) {
    const auto tag = ReadSvgTag(path);
    if (!tag) return std::nullopt;
    if (const auto box = Attribute(*tag, "viewBox")) {
        std::string numbers = *box;
        for (char& c : numbers) {
            // A viewBox may separate its numbers with commas, but strtof skips only white space.
            if (c == ',') c = ' ';
        }
        float values[4];
        const char* at = numbers.c_str();
        int count = 0;
        for (; count < 4; ++count) {
            char* end = nullptr;
            values[count] = std::strtof(at, &end);
            // No progress means no number is left, so count stays below 4 and the box is not used.
            if (end == at) break;
            at = end;
        }
        // The third and fourth numbers are the width and height: "0 0 200 100" gives 2 x 1 world
        // units. A broken or empty box falls through to the attributes below.
        if (count == 4 && values[2] > 0 && values[3] > 0) {
            return Vec2{values[2], values[3]} * (1.0f / SpriteLibrary::kSourceUnitsPerWorldUnit);
        }
    }
    const auto w = Attribute(*tag, "width");
    const auto h = Attribute(*tag, "height");
    const auto width = w ? UserLength(*w) : std::nullopt;
    const auto height = h ? UserLength(*h) : std::nullopt;
    if (!width || !height) return std::nullopt;
    return Vec2{*width, *height} * (1.0f / SpriteLibrary::kSourceUnitsPerWorldUnit);
}

// World size of a PNG from the width and height in its header chunk.
std::optional<Vec2> ReadPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Just enough for the 8-byte signature, the first chunk's length and type, and the width and
    // height at offsets 16 and 20.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        return std::nullopt;
    }
    // PNG stores numbers with the highest byte first: 00 00 01 00 is 256. The casts come before
    // the shifts because a byte of 128 or more moved up by 24 would overflow a signed int.
    const auto big = [&](int at) {
        return (static_cast<std::uint32_t>(head[at]) << 24) |
               (static_cast<std::uint32_t>(head[at + 1]) << 16) |
               (static_cast<std::uint32_t>(head[at + 2]) << 8) | head[at + 3];
    };
    const std::uint32_t width = big(16);
    const std::uint32_t height = big(20);
    if (width == 0 || height == 0) return std::nullopt;
    return Vec2{static_cast<float>(width), static_cast<float>(height)} *
           (1.0f / SpriteLibrary::kSourceUnitsPerWorldUnit);
}

}  // namespace

// The dot is made here and kept apart from the named sprites, so loading a sprite called Dot does
// not return it. The registered function captures this, so it must not be called once the library
// is gone.
SpriteLibrary::SpriteLibrary(World& world)
    : WorldService(world),
      dot_(std::make_unique<Sprite>("Dot", Sprite::Source::Dot, "", Vec2{1, 1})) {
    world.GetAssets().AddKind(Sprite::StaticType(),
                              [this](const std::string& name) { return Load(name).Get(); });
}

SpriteLibrary::~SpriteLibrary() = default;

void SpriteLibrary::SetPixelsPerUnit(float pixelsPerUnit) {
    // Anything below 1 becomes 1, and so does NaN, since it fails the comparison.
    pixelsPerUnit_ = pixelsPerUnit >= 1 ? pixelsPerUnit : 1;
}

Ref<Sprite> SpriteLibrary::Dot() {
    return Ref<Sprite>(dot_.get());
}

Ref<Sprite> SpriteLibrary::Load(const std::string& name) {
    auto& slot = sprites_[name];
    // Placeholders are stored like any other sprite, so a bad name is logged once and its file is
    // not looked for again.
    if (!slot) slot = Read(name);
    return Ref<Sprite>(slot.get());
}

std::unique_ptr<Sprite> SpriteLibrary::Read(const std::string& name) {
    Log& log = GetWorld().GetLog();
    const auto missing = [&] {
        return std::make_unique<Sprite>(name, Sprite::Source::Missing, "", Vec2{1, 1});
    };
    // Checked before the name becomes part of a file path.
    if (!Assets::IsSafeName(name)) {
        log.Error("\"{0}\" is not a valid sprite name; drawn as a placeholder", name);
        return missing();
    }
    const std::string base = GetWorld().GetAssets().Root() + "/sprites/" + name;
    // A size far past anything the screen can show would make the rasteriser work for
    // minutes or draw nothing at all; such a file is a slip of the author's, so say so.
    const auto outOfRange = [&](const std::string& file, Vec2 size) {
        // Only the upper limit needs testing, as both size readers already refuse anything not
        // above zero.
        if (size.x <= kMaxWorldSize && size.y <= kMaxWorldSize) return false;
        log.Error(
            "Sprite file sprites/{0}: its size {1} x {2} world units is outside 0..{3} (a "
            "viewBox or width and height up to {4}); drawn as a placeholder",
            file, size.x, size.y, kMaxWorldSize, kMaxWorldSize * kSourceUnitsPerWorldUnit);
        return true;
    };
    // An SVG wins over a PNG of the same name, and a broken SVG gives a placeholder without trying
    // the PNG.
    if (Exists(base + ".svg")) {
        if (const auto size = ReadSvgSize(base + ".svg")) {
            if (outOfRange(name + ".svg", *size)) return missing();
            return std::make_unique<Sprite>(name, Sprite::Source::Svg, base + ".svg", *size);
        }
        log.Error(
            "Sprite file sprites/{0}.svg has no readable size (a viewBox, or a width and height "
            "in px); drawn as a placeholder",
            name);
        return missing();
    }
    if (Exists(base + ".png")) {
        if (const auto size = ReadPngSize(base + ".png")) {
            if (outOfRange(name + ".png", *size)) return missing();
            return std::make_unique<Sprite>(name, Sprite::Source::Png, base + ".png", *size);
        }
        log.Error("Sprite file sprites/{0}.png is not a readable PNG; drawn as a placeholder",
                  name);
        return missing();
    }
    log.Error(
        "Sprite \"{0}\" is missing (no sprites/{0}.svg or sprites/{0}.png); drawn as a "
        "placeholder",
        name);
    return missing();
}

}  // namespace nf
