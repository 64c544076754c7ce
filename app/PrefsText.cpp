/*
 * Builds the JSON text by hand so that strings with invalid UTF-8 can still be written. Keys and
 * string values pass through one quoting routine, which asks a UTF-8 check for the length of the
 * next character and either copies it, escapes it or escapes a single bad byte. Other values use
 * the JSON library's own output.
 */
#include "app/PrefsText.h"

#include <fmt/format.h>

namespace ninefold::app {

namespace {

// The length of the UTF-8 character at `at`, or 0 when the bytes there are not one (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a code point past U+10FFFF).
std::size_t CharacterAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so they fall through to the final branch
    // and count as invalid.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrowed range: E0 80 80 fails because 80 is below A0, while
        // E0 A0 80 passes as U+0800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // This check must come before the continuation bytes are read, or a sequence cut off at the
    // end would be read past the text.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterAt(text, at);
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            out += fmt::format("\\u{0:04x}", c);
            ++at;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20) {
            out += fmt::format("\\u{0:04x}", c);
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    out += '"';
}

}  // namespace

std::string PrefsText(const nlohmann::json& values) {
    if (values.empty()) return "{}\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : values.items()) {
        if (!first) out += ",\n";
        first = false;
        out += "  ";
        AppendQuoted(out, key);
        out += ": ";
        if (value.is_string()) {
            AppendQuoted(out, value.get_ref<const std::string&>());
        } else {
            out += value.dump();
        }
    }
    out += "\n}\n";
    return out;
}

}  // namespace ninefold::app
