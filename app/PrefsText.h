#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace ninefold::app {

/// The preferences store's values (an object of keys to numbers and texts) as indented JSON.
/// Text that is UTF-8 is written as it stands; each byte of a key or text that is not part of a
/// UTF-8 character is written as the escape \u00XX of its value, which UTF-8 text never needs
/// here, so nothing stored is lost and the file still parses.
std::string PrefsText(const nlohmann::json& values);

}  // namespace ninefold::app
