#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace nf {

/// The byte index of the code point after the one starting at `at` (the text's size at its end).
std::size_t Utf8Next(std::string_view text, std::size_t at);
/// The byte index of the code point before `at` (0 at the start).
std::size_t Utf8Previous(std::string_view text, std::size_t at);
/// The code points of UTF-8 text; a damaged sequence reads as U+FFFD.
std::vector<char32_t> Utf8Decode(std::string_view text);
/// Number of code points in UTF-8 text.
std::size_t Utf8Length(std::string_view text);

}  // namespace nf
