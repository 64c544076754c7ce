/*
 * Turns asset names into loaded objects: a name is checked, its file is read and parsed, and the
 * result is cached, while a name that failed is remembered for data assets and templates.
 * Templates are built in two passes, first the objects, components and ids, then the component
 * fields, so a field can refer to something further down the same file. Fields reach other assets
 * through FileReader, which calls back into ResolveAsset, so one load can start others while it is
 * still running. The caches are therefore marked before fields are read, which is what ends
 * circular references. Errors go to the world's log, and callers get an empty result.
 */
#include "engine/platform/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"

namespace nf {

namespace {

// A folder in place of a file is reported as what it is instead of as a broken file.
bool IsFolder(const std::string& path) {
    // The error_code overload reports failure by returning false instead of throwing, so a path
    // that does not exist simply counts as no folder.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::optional<std::string> ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as stored, with no line-ending translation. A file that cannot
    // be opened gives nothing, while an empty one gives an empty string; LoadText relies on that
    // difference.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adapts what a reference found to what the field holds: an object for an object field, the
// matching component of an object for a component field.
Object* Adapt(Object* found, RefTarget target, std::string& error) {
    // Leaves `error` alone, so the reason ResolveAsset has already written for a failed load
    // survives this call.
    if (!found) return nullptr;
    // No target type means an object field. A component found for it stands for its owner, so
    // "#id" may name either one.
    if (!target.type) {
        if (auto* object = dynamic_cast<SceneObject*>(found)) return object;
        if (auto* component = dynamic_cast<Component*>(found)) return &component->Owner();
        error = "refers to something that is not a scene object";
        return nullptr;
    }
    if (auto* object = dynamic_cast<SceneObject*>(found)) {
        // The first component in order whose type is, or derives from, the wanted type wins; an
        // object with two matches gives the earlier one. To pick the other, a file has to name
        // that component by its own id.
        if (target.type->IsA(Component::StaticType())) {
            for (int i = 0; i < object->ComponentCount(); ++i) {
                Component& c = object->ComponentAt(i);
                if (c.Type().IsA(*target.type)) return &c;
            }
        }
        error = "refers to \"" + object->Name() + "\", which has no " + target.type->Name();
        return nullptr;
    }
    // An object that reports no reflected type passes through unchecked; only a known mismatch is
    // refused.
    const TypeInfo* type = found->ReflectedType();
    if (type && !type->IsA(*target.type)) {
        error = "refers to a " + type->Name() + " where a " + target.type->Name() + " belongs";
        return nullptr;
    }
    return found;
}

// Reads fields and resolves references for one file: "#id" names an object or component of the
// same file, "@name" an asset. A reference whose target is missing or unreadable is logged where
// it stands and reads as none; only a reference text of the wrong shape fails the file.
class FileReader final : public ReadContext {
public:
    // `allowIds` is true for templates and false for data assets, whose files have no ids to refer
    // to. `file` is assigned in the body because it is inherited and cannot appear in the
    // initializer list.
    FileReader(Assets& assets, Log& log, std::string fileName, bool allowIds)
        : assets_(assets), log_(log), allowIds_(allowIds) {
        file = std::move(fileName);
    }
    Object* Resolve(const std::string& text, RefTarget target) override {
        std::string error;
        Object* found = nullptr;
        // The length test sends a lone "#" or "@" to the last branch, where it fails the file. In
        // a data asset "#door" ends there too, whereas in a template an unknown "#door" is only
        // logged and reads as none.
        if (text.size() > 1 && text[0] == '#' && allowIds_) {
            const auto it = ids.find(text.substr(1));
            if (it == ids.end()) {
                error = "no object or component with id \"" + text.substr(1) + "\" in this file";
            } else {
                found = Adapt(it->second, target, error);
            }
        } else if (text.size() > 1 && text[0] == '@') {
            found = Adapt(assets_.ResolveAsset(text.substr(1), target, error), target, error);
        } else {
            Fail("a reference is \"@asset\"" + std::string(allowIds_ ? " or \"#id\"" : "") +
                 ", not \"" + text + "\"");
            return nullptr;
        }
        if (!found) {
            log_.Error("{0}",
                       Locate((error.empty() ? "dangling reference \"" + text + "\"" : error) +
                              "; it reads as none"));
        }
        return found;
    }
    // Filled by ReadId during the first pass and looked up by Resolve in the second. Objects and
    // components share this one set of names.
    std::unordered_map<std::string, Object*> ids;

private:
    Assets& assets_;
    Log& log_;
    bool allowIds_;
};

// A component whose fields wait for the second pass. `json` points into the document given to
// ParseTemplate, which must outlive the list; `path` is a copy, so later errors still name the
// component's place in the file.
struct PendingFields {
    Component* component;
    const Json* json;
    std::vector<std::string> path;
};

// A missing id is fine and returns true. False means the reader has failed and the caller must
// stop.
bool ReadId(const Json& json, Object* object, FileReader& reader) {
    const auto it = json.find("id");
    if (it == json.end()) return true;
    if (!it->is_string() || it->get<std::string>().empty()) {
        ReadPath at(reader, "id");
        reader.Fail("an id is a non-empty text");
        return false;
    }
    // emplace keeps the first owner of an id and reports the second, so a duplicate cannot
    // silently redirect references.
    if (!reader.ids.emplace(it->get<std::string>(), object).second) {
        ReadPath at(reader, "id");
        reader.Fail("the id \"" + it->get<std::string>() + "\" is used twice");
        return false;
    }
    return true;
}

// First pass over a template: makes the objects and components, records ids, and leaves the
// component fields for the second pass, when every id is known. `depth` counts the objects above
// this one: it recurses once per level, so the nesting is bounded before it can exhaust the stack.
SceneObject* BuildObject(World& world, const Json& json, SceneObject* parent,
                         const std::string& rootName, FileReader& reader,
                         std::vector<PendingFields>& pending, int depth) {
    // Every key read below must be listed here as well, or files using it are refused. The check
    // makes a misspelt key such as "postion" an error instead of a silently ignored setting.
    static const char* const kKeys[] = {"name",     "id",       "tag",   "layer",      "active",
                                        "position", "rotation", "scale", "components", "children"};
    if (!json.is_object()) {
        reader.Fail("expected an object");
        return nullptr;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys)) {
            ReadPath at(reader, it.key());
            reader.Fail("unknown key of a scene object");
            return nullptr;
        }
    }
    // A root without a name takes the template's name; a child without one is called "Object".
    std::string name = parent ? "Object" : rootName;
    if (auto it = json.find("name"); it != json.end()) {
        ReadPath at(reader, "name");
        if (!Serializer<std::string>::Read(name, *it, reader)) return nullptr;
    }
    Ref<SceneObject> made =
        parent ? world.CreateObject(name, Ref<SceneObject>(parent)) : world.CreateTemplate(name);
    SceneObject& object = *made;
    // From here on failures return the half-built object instead of null, so that ParseTemplate
    // can destroy the whole tree from its root. Success is told by reader.Failed(), not by the
    // returned pointer.
    if (!ReadId(json, &object, reader)) return &object;

    // Picks the serializer from the variable's type. An absent key counts as success and leaves
    // the default in place.
    auto read = [&](const char* key, auto& value) {
        const auto it = json.find(key);
        if (it == json.end()) return true;
        ReadPath at(reader, key);
        return Serializer<std::decay_t<decltype(value)>>::Read(value, *it, reader);
    };
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    if (!read("tag", tag) || !read("layer", layer) || !read("active", active) ||
        !read("position", position) || !read("rotation", rotation) || !read("scale", scale)) {
        return &object;
    }
    // PhysicsWorld holds 32 layer masks with one bit per layer, so 31 is the highest layer it can
    // represent.
    if (layer < 0 || layer > 31) {
        ReadPath at(reader, "layer");
        reader.Fail("a physics layer is 0 to 31");
        return &object;
    }
    object.SetTag(tag);
    object.SetLayer(layer);
    object.SetActive(active);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
    object.GetTransform().SetLocalScale(scale);

    if (auto it = json.find("components"); it != json.end()) {
        ReadPath at(reader, "components");
        if (!it->is_array()) {
            reader.Fail("expected a list");
            return &object;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadPath item(reader, "[" + std::to_string(i) + "]");
            const Json& entry = (*it)[i];
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            // The order of the tests matters: `type` is only dereferenced once the entry is known
            // to be an object that has the key.
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                reader.Fail("a component is an object with a \"type\"");
                return &object;
            }
            const TypeInfo* info = world.Types().Find(type->get<std::string>());
            // The Component check is what makes the static_cast below valid, since Create returns
            // a plain Object.
            if (!info || !info->IsA(Component::StaticType()) || !info->IsCreatable()) {
                reader.Fail("unknown component type \"" + type->get<std::string>() + "\"");
                return &object;
            }
            std::unique_ptr<Object> created = info->Create();
            auto component = std::unique_ptr<Component>(static_cast<Component*>(created.release()));
            // Ownership moves to the object on the next line; the raw pointer is kept for the id
            // table and the pending list.
            Component* raw = component.get();
            object.AddComponent(std::move(component));
            if (!ReadId(entry, raw, reader)) return &object;
            pending.push_back({raw, &entry, reader.path});
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        ReadPath at(reader, "children");
        if (!it->is_array()) {
            reader.Fail("expected a list");
            return &object;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadPath item(reader, "[" + std::to_string(i) + "]");
            // The root has depth 0, so with a limit of 64 an object at depth 62 may have children
            // (62 + 1 = 63), while one at depth 63, the 64th level, may not.
            if (depth + 1 >= Assets::kMaxTemplateDepth) {
                reader.Fail("objects nest deeper than " +
                            std::to_string(Assets::kMaxTemplateDepth) + " levels");
                return &object;
            }
            // The result can be dropped because the child already hangs below `object`; a failure
            // is seen through the reader and unwinds every level.
            BuildObject(world, (*it)[i], &object, rootName, reader, pending, depth + 1);
            if (reader.Failed()) return &object;
        }
    }
    return &object;
}

}  // namespace

Assets::Assets(World& world, std::string root) : world_(world), root_(std::move(root)) {}

// Templates live in the world, not in this class, so they are destroyed through it, and the world
// must still exist at this point. Entries whose object is already gone are skipped. Data assets
// are owned here and go with their map.
Assets::~Assets() {
    for (auto& [name, templ] : templates_) {
        if (templ) world_.Destroy(*templ);
    }
}

bool Assets::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The `<=` makes a trailing slash fail: for "a/" the second round starts at 2, equal to the
    // size, and finds an empty part. For "a/b" the start goes 0, 2, 4 and the loop ends. Only
    // whole parts are compared, so "..a" passes.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Does not check `path` itself; callers build it from a name that passed IsSafeName or from a
// fixed text.
std::optional<Json> Assets::ReadJson(const std::string& path) {
    const auto text = ReadFile(root_ + "/" + path);
    // With exceptions turned off, parse returns a discarded value for malformed text, which is
    // tested below.
    Json json = text ? Json::parse(*text, nullptr, false) : Json();
    if (!text || json.is_discarded()) {
        // Asked only once reading failed, so a good file costs no extra look at the disk.
        world_.GetLog().Error("Asset file {0} {1}", path,
                              IsFolder(root_ + "/" + path) ? "is a folder, not a file"
                              : !text                      ? "is missing"
                                                           : "is not valid JSON");
        return std::nullopt;
    }
    return json;
}

std::unique_ptr<DataAsset> Assets::ReadData(const std::string& name, const Json& json,
                                            const std::string& file) {
    FileReader reader(*this, world_.GetLog(), file, false);
    const auto type = json.is_object() ? json.find("type") : json.end();
    if (!json.is_object() || type == json.end() || !type->is_string()) {
        world_.GetLog().Error("{0}: a data asset is an object with a \"type\"", file);
        return nullptr;
    }
    const TypeInfo* info = world_.Types().Find(type->get<std::string>());
    if (!info || !info->IsA(DataAsset::StaticType()) || !info->IsCreatable()) {
        world_.GetLog().Error("{0}: type: unknown data asset type \"{1}\"", file,
                              type->get<std::string>());
        return nullptr;
    }
    std::unique_ptr<Object> created = info->Create();
    auto asset = std::unique_ptr<DataAsset>(static_cast<DataAsset*>(created.release()));
    asset->resourceName_ = name;
    // Registered before its fields are read, so assets that refer to each other resolve.
    DataAsset* raw = asset.get();
    // With A referring to B and B back to A, loading B finds A here, still partly read, and can
    // link to it. `raw` stays valid if nested loads make the map rehash, because only the owning
    // pointer moves.
    data_[name] = std::move(asset);
    const bool read = ReadFields(*info, static_cast<Object*>(raw), json, reader, {"type"});
    // Taken out again so that a failed or rejected asset does not stay findable; LoadData puts it
    // back once it is accepted.
    auto owned = std::move(data_[name]);
    data_.erase(name);
    if (!read) {
        world_.GetLog().Error("{0}", reader.Error());
        return nullptr;
    }
    // Runs after all fields are read, and gives the asset the last word on whether its values are
    // acceptable.
    if (!owned->OnLoaded(world_.GetLog())) {
        world_.GetLog().Error("{0}: the data asset \"{1}\" was rejected", file, name);
        return nullptr;
    }
    return owned;
}

Ref<DataAsset> Assets::LoadData(const std::string& name) {
    if (const auto it = data_.find(name); it != data_.end())
        return Ref<DataAsset>(it->second.get());
    // The prefix keeps data assets and templates apart in the shared set, so a failed template
    // does not block a data asset of the same name.
    if (failed_.count("data:" + name)) return {};
    if (!IsSafeName(name)) {
        world_.GetLog().Error("\"{0}\" is not a valid data asset name", name);
        failed_.insert("data:" + name);
        return {};
    }
    const std::string file = "data/" + name + ".json";
    std::unique_ptr<DataAsset> asset;
    if (const auto json = ReadJson(file)) asset = ReadData(name, *json, file);
    if (!asset) {
        failed_.insert("data:" + name);
        // An invalid name never gets here, as no file was tried for it. A file loaded through a
        // reference is listed before the file that refers to it, because its load finishes first.
        failedFiles_.push_back(file);
        return {};
    }
    DataAsset* raw = asset.get();
    data_[name] = std::move(asset);
    return Ref<DataAsset>(raw);
}

// Replaces, and thereby destroys, an asset already held under the name. Clearing the failure mark
// lets a name that failed to load earlier be supplied from code.
void Assets::AddData(const std::string& name, std::unique_ptr<DataAsset> asset) {
    asset->resourceName_ = name;
    data_[name] = std::move(asset);
    failed_.erase("data:" + name);
}

void Assets::ReportWrongType(const std::string& name, const TypeInfo& found,
                             const TypeInfo& wanted) {
    world_.GetLog().Error("Data asset \"{0}\" is a {1}, not a {2}", name, found.Name(),
                          wanted.Name());
}

std::optional<std::string> Assets::LoadText(const std::string& name) {
    if (const auto it = texts_.find(name); it != texts_.end()) return it->second;
    if (!IsSafeName(name)) {
        world_.GetLog().Error("\"{0}\" is not a valid text resource name", name);
        return std::nullopt;
    }
    const std::string path = root_ + "/text/" + name + ".txt";
    auto text = ReadFile(path);
    // A folder opens as a stream on some systems and reads as nothing.
    if ((!text || text->empty()) && IsFolder(path)) {
        world_.GetLog().Error("Text resource text/{0}.txt is a folder, not a file", name);
        return std::nullopt;
    }
    if (!text) {
        world_.GetLog().Error("Text resource text/{0}.txt is missing", name);
        return std::nullopt;
    }
    // Only successes are remembered, so a missing text is looked up and logged again on each
    // request.
    texts_[name] = *text;
    return text;
}

// Runs both passes and owns the outcome: either a complete tree or, after a failure, nothing left
// in the world. The caller keeps `json` alive for the whole call, because the pending entries
// point into it.
Ref<SceneObject> Assets::ParseTemplate(const std::string& name, const Json& json,
                                       const std::string& file) {
    FileReader reader(*this, world_.GetLog(), file, true);
    std::vector<PendingFields> pending;
    SceneObject* root = BuildObject(world_, json, nullptr, name, reader, pending, 0);
    for (const auto& p : pending) {
        // Covers a failure of the first pass, in which case no fields are read at all.
        if (reader.Failed()) break;
        reader.path = p.path;
        ReadFields(p.component->Type(), static_cast<Object*>(p.component), *p.json, reader,
                   {"type", "id"});
        if (reader.Failed()) break;
        // A problem reported here is milder than a failed read: the component is switched off and
        // the rest of the template still loads.
        if (const std::string problem = p.component->AuthoredProblem(); !problem.empty()) {
            world_.GetLog().Error("{0}; the {1} is switched off", reader.Locate(problem),
                                  p.component->Type().Name());
            p.component->SetEnabled(false);
        }
    }
    if (reader.Failed()) {
        world_.GetLog().Error("{0}", reader.Error());
        // The root is null only when the failure came before any object was made.
        if (root) world_.Destroy(*root);
        return {};
    }
    return Ref<SceneObject>(root);
}

Ref<SceneObject> Assets::LoadTemplate(const std::string& name) {
    if (const auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (failed_.count("template:" + name)) return {};
    if (!IsSafeName(name)) {
        world_.GetLog().Error("\"{0}\" is not a valid template name", name);
        failed_.insert("template:" + name);
        return {};
    }
    const std::string file = "templates/" + name + ".json";
    Ref<SceneObject> root;
    // Marked as failed while it loads, so a template that refers to itself ends instead of
    // recursing.
    failed_.insert("template:" + name);
    if (const auto json = ReadJson(file)) root = ParseTemplate(name, *json, file);
    if (!root) {
        failedFiles_.push_back(file);
        return {};
    }
    // Reached only on success; after a failure the mark stays, so later requests return empty
    // without reading the file or logging again.
    failed_.erase("template:" + name);
    templates_[name] = root;
    return root;
}

// Compares by identity with the cached roots, so a child of a template, or a tree that came
// straight from ParseTemplate, gives an empty text.
std::string Assets::TemplateFile(const SceneObject& root) const {
    for (const auto& [name, templ] : templates_) {
        if (templ.Get() == &root) return "templates/" + name + ".json";
    }
    return {};
}

Json& Assets::Settings() {
    // A failed read is stored as an empty object, so the file is tried and its error logged once.
    // Later calls return the same object, including changes made to it in memory.
    if (!settings_) {
        auto json = ReadJson("settings.json");
        if (json && !json->is_object()) {
            world_.GetLog().Error("Asset file settings.json is not a JSON object");
            json.reset();
        }
        settings_ = json ? std::move(*json) : Json::object();
    }
    return *settings_;
}

// Keeps the address of `base`, which must outlive this library. Order matters: ResolveAsset uses
// the first kind that fits, so a more derived base has to be added before a more general one.
void Assets::AddKind(const TypeInfo& base, Loader loader) {
    kinds_.emplace_back(&base, std::move(loader));
}

Object* Assets::ResolveAsset(const std::string& name, RefTarget target, std::string& error) {
    Object* found = nullptr;
    // A component field also names a template; the root is returned here and Adapt then picks the
    // matching component from it.
    if (!target.type || target.type->IsA(Component::StaticType())) {
        found = LoadTemplate(name).Get();
        if (!found) error = "the template \"" + name + "\" could not be loaded";
    } else if (target.type->IsA(DataAsset::StaticType())) {
        found = LoadData(name).Get();
        if (!found) error = "the data asset \"" + name + "\" could not be loaded";
    } else {
        for (const auto& [base, loader] : kinds_) {
            if (!target.type->IsA(*base)) continue;
            found = loader(name);
            if (!found) error = "the " + base->Name() + " \"" + name + "\" could not be loaded";
            // Stops at the first fitting kind even when its loader found nothing, so later kinds
            // are not tried.
            break;
        }
        // The test on `error` keeps the more exact message of a loader that failed; this one is
        // for a type that no registered kind covers.
        if (!found && error.empty()) error = "no asset kind holds a " + target.type->Name();
    }
    return found;
}

}  // namespace nf
