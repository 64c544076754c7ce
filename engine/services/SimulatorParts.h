#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Json.h"

namespace nf {

class Log;

// What the local stand-ins for outside services (the advertising and the store simulators)
// share: the words they draw over the game and the settings they read from the asset settings.

/// Puts a label with `text` on `object`; it takes no taps, so the cover under it does.
void AddSimulatorText(const Ref<SceneObject>& object, std::string text, float size, Color color,
                      bool bold);

/// The number `key` of the settings entry `section` (named `sectionName` in messages), kept
/// within `low`..`high`; missing gives `fallback`, and a wrong one `fallback` with an error.
float SimulatorSetting(const Json& section, const char* sectionName, const char* key,
                       float fallback, float low, float high, Log& log);

}  // namespace nf
