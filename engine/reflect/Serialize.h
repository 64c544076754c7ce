#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeInfo.h"

namespace nf {

class SceneObject;
class Component;

/// What a reference in a data file may point to: a scene object (`type` null) or an object of
/// the given reflected type.
struct RefTarget {
    const TypeInfo* type = nullptr;  ///< null for a scene object
};

/// Reading context: resolves references and collects the first error with its location.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// The object a reference text ("#id", "@name") names, or null: with an error recorded when
    /// the text itself is wrong, or with the problem reported (the reference then reads as none)
    /// when what it names cannot be found or read.
    virtual Object* Resolve(const std::string& text, RefTarget target) = 0;
    /// Records an error at the current key path; only the first error is kept.
    void Fail(const std::string& message);
    /// The message prefixed with the file and the current key path.
    std::string Locate(const std::string& message) const;
    /// True once an error was recorded.
    bool Failed() const { return !error_.empty(); }
    /// The first error, with the file and key path it happened at.
    const std::string& Error() const { return error_; }
    /// The file being read, named in errors.
    std::string file;
    /// The key path being read ("children[2].components[0].jumpForce"), named in errors.
    std::vector<std::string> path;

private:
    std::string error_;
};

/// Scoped entry of one key into a read context's path.
class ReadPath {
public:
    ReadPath(ReadContext& context, std::string key) : context_(context) {
        context_.path.push_back(std::move(key));
    }
    ~ReadPath() { context_.path.pop_back(); }
    ReadPath(const ReadPath&) = delete;
    ReadPath& operator=(const ReadPath&) = delete;

private:
    ReadContext& context_;
};

/// Reading context for plain records: they hold numbers, texts and lists only, so any reference
/// is an authoring mistake.
class PlainReadContext final : public ReadContext {
public:
    explicit PlainReadContext(std::string what) : what_(std::move(what)) {}
    Object* Resolve(const std::string&, RefTarget) override {
        Fail(what_ + " holds no references");
        return nullptr;
    }

private:
    std::string what_;
};

/// Writing context: turns references into text.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    /// The text that names `object` in a data file ("#id", "@name"), or null JSON.
    virtual Json RefText(const Object* object) = 0;
};

/// A write context for plain records, which hold no references.
class PlainWriteContext final : public WriteContext {
public:
    Json RefText(const Object*) override { return nullptr; }
};

/// Copying context: references into the copied tree are redirected to the copy.
class CopyContext {
public:
    /// Remembers that `original` is copied as `copy`.
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    /// The copy of `original`, or `original` itself when it lies outside the copied tree.
    Object* Remap(Object* original) const {
        const auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Reads, writes and copies one member type. Specialised below for every supported type.
template <class T, class Enable = void>
struct Serializer;

namespace detail {
template <class T>
bool ReadNumber(T& value, const Json& json, ReadContext& context) {
    if (!json.is_number()) {
        context.Fail("expected a number");
        return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
        value = json.get<double>() != 0;
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) {
            context.Fail("expected a whole number");
            return false;
        }
        // A number the field cannot hold would wrap silently (a layer of 2^32 reads as 0).
        const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                    : std::in_range<T>(json.get<std::int64_t>());
        if (!fits) {
            context.Fail("the whole number is out of range");
            return false;
        }
        value = json.get<T>();
    } else {
        // Converting a double past the field's range is undefined; refuse it instead.
        const double number = json.get<double>();
        if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            context.Fail("the number is out of range");
            return false;
        }
        value = static_cast<T>(number);
    }
    return true;
}
}  // namespace detail

template <>
struct Serializer<bool> {
    static bool Read(bool& value, const Json& json, ReadContext& context) {
        if (json.is_boolean()) {
            value = json.get<bool>();
            return true;
        }
        return detail::ReadNumber(value, json, context);
    }
    static Json Write(const bool& value, WriteContext&) { return value; }
    static void Copy(bool& target, const bool& source, CopyContext&) { target = source; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(T& value, const Json& json, ReadContext& context) {
        return detail::ReadNumber(value, json, context);
    }
    static Json Write(const T& value, WriteContext&) { return value; }
    static void Copy(T& target, const T& source, CopyContext&) { target = source; }
};

template <>
struct Serializer<std::string> {
    static bool Read(std::string& value, const Json& json, ReadContext& context);
    static Json Write(const std::string& value, WriteContext&) { return value; }
    static void Copy(std::string& target, const std::string& source, CopyContext&) {
        target = source;
    }
};

template <class E>
struct Serializer<E, std::enable_if_t<ReflectedEnum<E>>> {
    static bool Read(E& value, const Json& json, ReadContext& context) {
        if (json.is_string()) {
            if (auto parsed = EnumFromName<E>(json.get<std::string>())) {
                value = *parsed;
                return true;
            }
            context.Fail("unknown value \"" + json.get<std::string>() + "\"");
            return false;
        }
        if (json.is_number_integer()) {
            const auto number = json.get<long long>();
            if (number >= 0 && number < EnumCount<E>()) {
                value = static_cast<E>(number);
                return true;
            }
        }
        context.Fail("expected one of the names of an enumeration");
        return false;
    }
    static Json Write(const E& value, WriteContext&) { return EnumName(value); }
    static void Copy(E& target, const E& source, CopyContext&) { target = source; }
};

/// Vectors, points and colours read from arrays ([x, y]) or objects ({"x": .., "y": ..}).
bool ReadFloats(float* values, const char* const* names, int count, const Json& json,
                ReadContext& context);

template <>
struct Serializer<Vec2> {
    static bool Read(Vec2& v, const Json& json, ReadContext& context);
    static Json Write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
    static void Copy(Vec2& target, const Vec2& source, CopyContext&) { target = source; }
};

template <>
struct Serializer<Vec3> {
    static bool Read(Vec3& v, const Json& json, ReadContext& context);
    static Json Write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(Vec3& target, const Vec3& source, CopyContext&) { target = source; }
};

template <>
struct Serializer<Color> {
    static bool Read(Color& c, const Json& json, ReadContext& context);
    static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(Color& target, const Color& source, CopyContext&) { target = source; }
};

/// The reflected type that a handle of `T` expects to find, for reference resolution.
template <class T>
RefTarget RefTargetOf() {
    if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
        return RefTarget{nullptr};
    } else {
        return RefTarget{&T::StaticType()};
    }
}

template <class T>
struct Serializer<Ref<T>> {
    static bool Read(Ref<T>& value, const Json& json, ReadContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return true;
        }
        if (!json.is_string()) {
            context.Fail("expected a reference (\"#id\" or \"@name\") or null");
            return false;
        }
        Object* found = context.Resolve(json.get<std::string>(), RefTargetOf<T>());
        // A reference whose target cannot be read reads as none, so one broken file does not
        // take down every file that mentions it; the user of the field copes with none.
        if (!found && context.Failed()) return false;
        value = Ref<T>(static_cast<T*>(found));
        return true;
    }
    static Json Write(const Ref<T>& value, WriteContext& context) {
        return context.RefText(value.Get());
    }
    static void Copy(Ref<T>& target, const Ref<T>& source, CopyContext& context) {
        target = Ref<T>(static_cast<T*>(context.Remap(source.Get())));
    }
};

template <class T>
struct Serializer<std::vector<T>> {
    static bool Read(std::vector<T>& values, const Json& json, ReadContext& context) {
        if (!json.is_array()) {
            context.Fail("expected a list");
            return false;
        }
        std::vector<T> read(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadPath at(context, "[" + std::to_string(i) + "]");
            if (!Serializer<T>::Read(read[i], json[i], context)) return false;
        }
        values = std::move(read);
        return true;
    }
    static Json Write(const std::vector<T>& values, WriteContext& context) {
        Json out = Json::array();
        for (const auto& v : values)
            out.push_back(Serializer<T>::Write(v, context));
        return out;
    }
    static void Copy(std::vector<T>& target, const std::vector<T>& source, CopyContext& context) {
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            Serializer<T>::Copy(target[i], source[i], context);
        }
    }
};

/// An optional member: null or absent in the file means "missing".
template <class T>
struct Serializer<std::optional<T>> {
    static bool Read(std::optional<T>& value, const Json& json, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        T read{};
        if (!Serializer<T>::Read(read, json, context)) return false;
        value = std::move(read);
        return true;
    }
    static Json Write(const std::optional<T>& value, WriteContext& context) {
        return value ? Serializer<T>::Write(*value, context) : Json(nullptr);
    }
    static void Copy(std::optional<T>& target, const std::optional<T>& source,
                     CopyContext& context) {
        if (!source) {
            target.reset();
            return;
        }
        if (!target) target.emplace();
        Serializer<T>::Copy(*target, *source, context);
    }
};

/// A dictionary keyed by a reflected enumeration, written as an object of member names.
template <ReflectedEnum K, class V>
struct Serializer<std::map<K, V>> {
    static bool Read(std::map<K, V>& values, const Json& json, ReadContext& context) {
        if (!json.is_object()) {
            context.Fail("expected an object keyed by names");
            return false;
        }
        std::map<K, V> read;
        for (auto it = json.begin(); it != json.end(); ++it) {
            ReadPath at(context, it.key());
            const auto key = EnumFromName<K>(it.key());
            if (!key) {
                context.Fail("unknown key");
                return false;
            }
            if (!Serializer<V>::Read(read[*key], it.value(), context)) return false;
        }
        values = std::move(read);
        return true;
    }
    static Json Write(const std::map<K, V>& values, WriteContext& context) {
        Json out = Json::object();
        for (const auto& [key, value] : values) {
            out[EnumName(key)] = Serializer<V>::Write(value, context);
        }
        return out;
    }
    static void Copy(std::map<K, V>& target, const std::map<K, V>& source, CopyContext& context) {
        target.clear();
        for (const auto& [key, value] : source)
            Serializer<V>::Copy(target[key], value, context);
    }
};

/// Reads every field of a reflected object or record from a JSON object; unknown keys fail,
/// missing keys keep their defaults. `skip` names keys that belong to the caller ("type", "id").
bool ReadFields(const TypeInfo& type, void* object, const Json& json, ReadContext& context,
                std::initializer_list<std::string_view> skip = {});
/// Writes every field of a reflected object or record, base fields first, in declaration order.
Json WriteFields(const TypeInfo& type, const void* object, WriteContext& context);
/// Copies every field of a reflected object or record.
void CopyFields(const TypeInfo& type, void* target, const void* source, CopyContext& context);

/// Reads a plain record (declared with NF_RECORD) from a JSON object; `what` names it in errors
/// ("a music loop"). False, with the key path and what is wrong in `error`, on bad data; the
/// record is then unchanged.
template <class T>
bool ReadRecord(const Json& json, T& record, std::string& error, const std::string& what) {
    if (!json.is_object()) {
        error = what + " is a JSON object";
        return false;
    }
    PlainReadContext reader(what);
    T read;
    if (!ReadFields(T::StaticType(), &read, json, reader)) {
        error = reader.Error();
        return false;
    }
    record = std::move(read);
    return true;
}

/// Plain records (declared with NF_RECORD) nest as JSON objects.
template <class T>
struct Serializer<T,
                  std::enable_if_t<std::is_class_v<T> && std::is_void_v<typename T::ReflectBase>>> {
    static bool Read(T& value, const Json& json, ReadContext& context) {
        if (!json.is_object()) {
            context.Fail("expected an object");
            return false;
        }
        return ReadFields(T::StaticType(), &value, json, context);
    }
    static Json Write(const T& value, WriteContext& context) {
        return WriteFields(T::StaticType(), &value, context);
    }
    static void Copy(T& target, const T& source, CopyContext& context) {
        CopyFields(T::StaticType(), &target, &source, context);
    }
};

/// A field stored in a data member of class `C`. The untyped pointers it is given address the
/// `Object` part of reflected objects, or the record itself for plain records.
template <class C, class M>
class MemberField final : public Field {
public:
    MemberField(std::string name, M C::*member) : Field(std::move(name)), member_(member) {}
    bool Read(void* object, const Json& value, ReadContext& context) const override {
        return Serializer<M>::Read(Cast(object)->*member_, value, context);
    }
    Json Write(const void* object, WriteContext& context) const override {
        return Serializer<M>::Write(Cast(const_cast<void*>(object))->*member_, context);
    }
    void Copy(void* target, const void* source, CopyContext& context) const override {
        Serializer<M>::Copy(Cast(target)->*member_, Cast(const_cast<void*>(source))->*member_,
                            context);
    }

private:
    static C* Cast(void* address) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return static_cast<C*>(static_cast<Object*>(address));
        } else {
            return static_cast<C*>(address);
        }
    }
    M C::*member_;
};

/// Lists the fields of `C` inside its `Reflect` function.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    /// Declares a member under the name data files use for it.
    template <class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        info_.AddField(std::make_unique<MemberField<C, M>>(std::move(name), member));
        return *this;
    }

private:
    TypeInfo& info_;
};

}  // namespace nf
