#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nf {

/// Splits the text of an enumerator list ("First, Second, Third") into names.
std::vector<std::string> SplitEnumNames(std::string_view list);

/// Satisfied by enumerations declared with NF_ENUM.
template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { NfEnumNames(e) } -> std::same_as<const std::vector<std::string>&>;
};

/// The member name of an enumerator, or its number when it has none.
template <ReflectedEnum E>
std::string EnumName(E value) {
    const auto& names = NfEnumNames(value);
    const auto index = static_cast<long long>(value);
    if (index >= 0 && index < static_cast<long long>(names.size())) return names[index];
    return std::to_string(index);
}

/// The enumerator with that member name, if any.
template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = NfEnumNames(E{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

/// How many enumerators an NF_ENUM declares.
template <ReflectedEnum E>
int EnumCount() {
    return static_cast<int>(NfEnumNames(E{}).size());
}

}  // namespace nf

/// Declares an enumeration numbered from 0 whose member names are known at run time: they are
/// what data files use and what a "{0}" placeholder writes.
#define NF_ENUM(Name, ...)                                                                \
    enum class Name : int { __VA_ARGS__ };                                                \
    inline const std::vector<std::string>& NfEnumNames(Name) {                            \
        static const std::vector<std::string> names = ::nf::SplitEnumNames(#__VA_ARGS__); \
        return names;                                                                     \
    }

/// A reflected enumeration is formatted as its member name.
template <nf::ReflectedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(E value, Context& context) const {
        const std::string name = nf::EnumName(value);
        return fmt::formatter<std::string_view>::format(name, context);
    }
};
