/*
 * Moves reflected data between JSON and memory: the type's fields drive reading, writing and
 * copying, and each field hands its value to the serializer of its member type. Readers return
 * false on bad data, and the context keeps the first error. ReadFields stops there, so fields read
 * earlier keep their new values.
 */
#include "engine/reflect/Serialize.h"

#include <algorithm>

namespace nf {

void ReadContext::Fail(const std::string& message) {
    // The location is built now because the ReadPath guards drop their keys as the readers return.
    if (error_.empty()) error_ = Locate(message);
}

std::string ReadContext::Locate(const std::string& message) const {
    std::string where;
    for (const auto& key : path) {
        // An index takes no dot: "children", "[2]" and "name" join as children[2].name.
        if (!where.empty() && key.front() != '[') where += '.';
        where += key;
    }
    return file + (where.empty() ? "" : ": " + where) + ": " + message;
}

bool Serializer<std::string>::Read(std::string& value, const Json& json, ReadContext& context) {
    if (!json.is_string()) {
        context.Fail("expected a text");
        return false;
    }
    value = json.get<std::string>();
    return true;
}

bool ReadFloats(float* values, const char* const* names, int count, const Json& json,
                ReadContext& context) {
    if (json.is_array()) {
        // A shorter list passes and leaves the remaining values as the caller set them: [5] read
        // over (1, 2) gives (5, 2).
        if (static_cast<int>(json.size()) > count || json.empty()) {
            context.Fail("expected a list of up to " + std::to_string(count) + " numbers");
            return false;
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!detail::ReadNumber(values[i], json[i], context)) return false;
        }
        return true;
    }
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            // Only the first count names match, so a Vec2 refuses "z" though the table holds it.
            const auto* end = names + count;
            const auto* name =
                std::find_if(names, end, [&](const char* n) { return it.key() == n; });
            if (name == end) {
                context.Fail("unknown component \"" + it.key() + "\"");
                return false;
            }
            if (!detail::ReadNumber(values[name - names], it.value(), context)) return false;
        }
        return true;
    }
    context.Fail("expected a list of numbers");
    return false;
}

namespace {
const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};
}  // namespace

bool Serializer<Vec2>::Read(Vec2& v, const Json& json, ReadContext& context) {
    // Reading into a copy leaves v untouched when a later component fails.
    float values[2] = {v.x, v.y};
    if (!ReadFloats(values, kXyzw, 2, json, context)) return false;
    v = {values[0], values[1]};
    return true;
}

bool Serializer<Vec3>::Read(Vec3& v, const Json& json, ReadContext& context) {
    float values[3] = {v.x, v.y, v.z};
    if (!ReadFloats(values, kXyzw, 3, json, context)) return false;
    v = {values[0], values[1], values[2]};
    return true;
}

bool Serializer<Color>::Read(Color& c, const Json& json, ReadContext& context) {
    // A list of three numbers keeps the current alpha.
    float values[4] = {c.r, c.g, c.b, c.a};
    if (!ReadFloats(values, kRgba, 4, json, context)) return false;
    c = {values[0], values[1], values[2], values[3]};
    return true;
}

bool ReadFields(const TypeInfo& type, void* object, const Json& json, ReadContext& context,
                std::initializer_list<std::string_view> skip) {
    if (!json.is_object()) {
        context.Fail("expected an object");
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
        // Entered before the lookup so that the error for an unknown field names its key.
        ReadPath at(context, it.key());
        const Field* field = type.FindField(it.key());
        if (!field) {
            context.Fail("unknown field of " + type.Name());
            return false;
        }
        if (!field->Read(object, it.value(), context)) return false;
    }
    return true;
}

Json WriteFields(const TypeInfo& type, const void* object, WriteContext& context) {
    // A type without fields writes {} rather than null.
    Json out = Json::object();
    type.ForEachField(
        [&](const Field& field) { out[field.Name()] = field.Write(object, context); });
    return out;
}

void CopyFields(const TypeInfo& type, void* target, const void* source, CopyContext& context) {
    // References go through the context's map, so originals must be mapped to their copies
    // beforehand; an unmapped one still points at the original.
    type.ForEachField([&](const Field& field) { field.Copy(target, source, context); });
}

}  // namespace nf
