#pragma once

#include <nlohmann/json.hpp>

namespace nf {

/// JSON with members kept in the order they were written, so saved records list their fields in
/// declaration order.
using Json = nlohmann::ordered_json;

}  // namespace nf
