#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Serialize.h"

namespace nf {

class World;

/// The asset library: data assets (assets/data/NAME.json), text resources (assets/text/NAME.txt)
/// and templates (assets/templates/NAME.json), each loaded once by name and kept for the life of
/// the world. A bad file is reported with its file and key and yields nothing; nothing crashes.
/// A reference to an asset that cannot be read is reported where it stands and reads as none, so
/// the file that holds it still loads.
class Assets {
public:
    /// Loads another kind of asset by name (sprites, sounds); null when it cannot.
    using Loader = std::function<Object*(const std::string& name)>;
    /// Levels of objects a template may nest (its root is the first): deeper is an error.
    static constexpr int kMaxTemplateDepth = 64;

    Assets(World& world, std::string root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    /// The folder the assets are read from.
    const std::string& Root() const { return root_; }

    /// The data asset of that name, or empty (with a logged error) when it is missing, malformed
    /// or of another type. The same name always gives the same instance.
    template <class T>
    Ref<T> Load(const std::string& name) {
        Ref<DataAsset> asset = LoadData(name);
        if (!asset) return {};
        if (!asset->Type().IsA(T::StaticType())) {
            ReportWrongType(name, asset->Type(), T::StaticType());
            return {};
        }
        return Ref<T>(static_cast<T*>(asset.Get()));
    }
    /// The data asset of that name, of whatever type its file says.
    Ref<DataAsset> LoadData(const std::string& name);
    /// Registers a data asset made in code under a name (tests and generated content).
    template <class T>
    Ref<T> Add(const std::string& name, std::unique_ptr<T> asset) {
        T* raw = asset.get();
        AddData(name, std::move(asset));
        return Ref<T>(raw);
    }
    /// The text resource of that name, or nothing (with a logged error).
    std::optional<std::string> LoadText(const std::string& name);
    /// The template of that name (its root object), or empty (with a logged error).
    Ref<SceneObject> LoadTemplate(const std::string& name);
    /// The data and template files that could not be read, in the order they failed.
    const std::vector<std::string>& FailedFiles() const { return failedFiles_; }
    /// The file a template was loaded from ("templates/NAME.json"), or empty for one made in code.
    std::string TemplateFile(const SceneObject& root) const;
    /// Reads a template from JSON text; `file` names it in errors. Not cached.
    Ref<SceneObject> ParseTemplate(const std::string& name, const Json& json,
                                   const std::string& file);

    /// The settings of outside services and tools (assets/settings.json), read on first use: an
    /// empty object, with a logged error, when the file is missing or not a JSON object. Tests
    /// and tools may change them in memory.
    Json& Settings();

    /// Teaches the library another kind of asset: references to types deriving `base` are
    /// loaded through `loader`.
    void AddKind(const TypeInfo& base, Loader loader);

    /// True for a name that stays inside the assets folder: relative, with no empty, "." or ".."
    /// parts and no backslash. Every loader checks names with it.
    static bool IsSafeName(const std::string& name);

    /// Resolves an "@name" reference to an asset of the wanted kind; null with `error` set.
    Object* ResolveAsset(const std::string& name, RefTarget target, std::string& error);

private:
    void AddData(const std::string& name, std::unique_ptr<DataAsset> asset);
    std::unique_ptr<DataAsset> ReadData(const std::string& name, const Json& json,
                                        const std::string& file);
    void ReportWrongType(const std::string& name, const TypeInfo& found, const TypeInfo& wanted);
    std::optional<Json> ReadJson(const std::string& path);

    World& world_;
    std::string root_;
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> data_;
    std::unordered_map<std::string, Ref<SceneObject>> templates_;
    std::unordered_map<std::string, std::string> texts_;
    std::optional<Json> settings_;
    std::unordered_set<std::string> failed_;  // names already reported, not retried
    std::vector<std::string> failedFiles_;
    std::vector<std::pair<const TypeInfo*, Loader>> kinds_;
};

}  // namespace nf
