/*
 * Walks UTF-8 text by code point while taking byte indices. Decoding and counting both step with
 * Utf8Next, so their counts agree even on damaged text, and every step moves at least one byte, so
 * the loops end.
 */
#include "engine/ui/Utf8.h"

namespace nf {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces; 1 for stray bytes, so damaged text still moves.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Bytes from 0xF8 up fall through the first test to here and count as stray.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::size_t Utf8Next(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    std::size_t next = at + 1;
    const std::size_t end = at + SequenceLength(static_cast<unsigned char>(text[at]));
    // Stops early at a byte that is no continuation, so a cut-off sequence never swallows the next
    // character.
    while (next < end && next < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[next])))
        ++next;
    return next;
}

std::size_t Utf8Previous(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    if (at > text.size()) at = text.size();
    std::size_t previous = at - 1;
    // Goes back four bytes at most, the longest sequence.
    while (previous > 0 && at - previous < 4 &&
           IsContinuation(static_cast<unsigned char>(text[previous])))
        --previous;
    return previous;
}

std::vector<char32_t> Utf8Decode(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = Utf8Next(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = next - at;
        char32_t point = 0xFFFD;
        if (length == 1 && lead < 0x80) {
            point = lead;
        } else if (length > 1 && length == SequenceLength(lead)) {
            // The mask keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F is 3, then (3 << 6) |
            // 0x29 gives U+00E9.
            point = lead & (0x7F >> length);
            for (std::size_t i = at + 1; i < next; ++i)
                point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        points.push_back(point);
        at = next;
    }
    return points;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at = Utf8Next(text, at))
        ++count;
    return count;
}

}  // namespace nf
