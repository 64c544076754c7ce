/*
 * Supplies the text labels and the checked number settings that the local simulators share. A
 * setting that is missing or unusable never stops a simulator: the caller's fallback takes its
 * place, and is itself not checked against the range.
 */
#include "engine/services/SimulatorParts.h"

#include "engine/platform/Log.h"
#include "engine/ui/Label.h"

namespace nf {

void AddSimulatorText(const Ref<SceneObject>& object, std::string text, float size, Color color,
                      bool bold) {
    const Ref<Label> label = object->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
}

float SimulatorSetting(const Json& section, const char* sectionName, const char* key,
                       float fallback, float low, float high, Log& log) {
    const auto it = section.find(key);
    if (it == section.end()) return fallback;
    if (!it->is_number()) {
        log.Error("settings.json: {0}.{1}: expected a number", sectionName, key);
        return fallback;
    }
    const float value = it->get<float>();
    // Both bounds are allowed. The negated test also rejects NaN, for which either comparison is
    // false.
    if (!(value >= low && value <= high)) {
        log.Error("settings.json: {0}.{1}: {2} is outside {3}..{4}", sectionName, key, value, low,
                  high);
        return fallback;
    }
    return value;
}

}  // namespace nf
