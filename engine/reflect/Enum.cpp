/*
 * Cuts an enumerator list into names at its commas, dropping whitespace; EnumName uses their
 * positions as values.
 */
#include "engine/reflect/Enum.h"

#include <cctype>

namespace nf {

std::vector<std::string> SplitEnumNames(std::string_view list) {
    std::vector<std::string> names;
    std::string current;
    auto flush = [&] {
        // A trailing comma thus adds no empty name.
        if (!current.empty()) names.push_back(current);
        current.clear();
    };
    for (char c : list) {
        if (c == ',') {
            flush();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            current += c;
        }
    }
    flush();
    return names;
}

}  // namespace nf
