#pragma once

/// The names of types and enumeration members at run time. They are read from the compiler's own spelling of a
/// template's arguments, so an `enum class` needs no second declaration. Its members must count up from 0.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace qlor {

template <class E>
concept Enumeration = std::is_enum_v<E> && !std::is_convertible_v<E, int> && !std::is_same_v<E, std::byte>;

namespace detail {

/// Takes "b::C" out of "f() [with T = b::C]".
constexpr std::string_view TemplateArgument(std::string_view signature) {
    signature.remove_prefix(signature.rfind("= ") + 2);
    signature.remove_suffix(1);
    return signature;
}

constexpr std::string_view Unqualified(std::string_view name) { return name.substr(name.rfind(':') + 1); }

template <class T>
constexpr auto TypeSpelling() {
    return TemplateArgument(__PRETTY_FUNCTION__);
}

template <auto Value>
constexpr auto ValueSpelling() {
    return TemplateArgument(__PRETTY_FUNCTION__);
}

/// A number that names no member is spelt as a cast, "(E)7".
template <class E, int Count = 0>
constexpr int CountMembers() {
    constexpr bool kIsCast = Unqualified(ValueSpelling<static_cast<E>(Count)>()).find(')') != std::string_view::npos;
    if constexpr (kIsCast) {
        return Count;
    } else {
        return CountMembers<E, Count + 1>();
    }
}

template <class E>
inline constexpr auto kMemberNames = []<int... Index>(std::integer_sequence<int, Index...>) {
    return std::array<std::string_view, sizeof...(Index)>{Unqualified(ValueSpelling<static_cast<E>(Index)>())...};
}
(std::make_integer_sequence<int, CountMembers<E>()>());

}  // namespace detail

template <class T>
inline constexpr std::string_view kFullTypeName = detail::TypeSpelling<T>();
template <class T>
inline constexpr std::string_view kTypeName = detail::Unqualified(kFullTypeName<T>);

/// The simple name of a type known only at run time: `TypeName(typeid(object))`.
std::string TypeName(const std::type_info& type);

/// An enumeration described for code that does not know its type.
struct EnumType {
    std::string_view name;
    std::span<const std::string_view> members;

    /// The member's name, or the decimal number when no member has it.
    std::string NameOf(int number) const;
    std::optional<int> Find(std::string_view member) const;
};

template <Enumeration E>
inline constexpr EnumType kEnumType{kTypeName<E>, detail::kMemberNames<E>};

/// A member of one of several enumerations, which is known only at run time. It converts to its number.
struct EnumValue {
    template <Enumeration E>
    constexpr EnumValue(E member) : type(&kEnumType<E>), number(static_cast<int>(member)) {}

    constexpr operator int() const { return number; }
    std::string Name() const { return type->NameOf(number); }
    template <Enumeration E>
    constexpr bool operator==(E member) const {
        return type == &kEnumType<E> && number == static_cast<int>(member);
    }

    const EnumType* type;
    int number;
};

template <Enumeration E>
inline constexpr int kEnumCount = static_cast<int>(detail::kMemberNames<E>.size());

/// The member's name without allocating; empty when no member has this value.
template <Enumeration E>
constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < detail::kMemberNames<E>.size() ? detail::kMemberNames<E>[index] : std::string_view();
}

template <Enumeration E>
std::optional<E> ParseEnum(std::string_view member) {
    const auto number = kEnumType<E>.Find(member);
    return number ? std::optional(static_cast<E>(*number)) : std::nullopt;
}

/// ASCII letters only.
std::string ToUpper(std::string_view text);

}  // namespace qlor
