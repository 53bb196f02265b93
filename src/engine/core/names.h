/*
 * Builds compile-time tables of names and gives run-time access to them. A spelling function
 * yields __PRETTY_FUNCTION__ with one template argument in it, TemplateArgument() cuts that
 * argument out, and Unqualified() or FieldName() reduces it to the last name. Enumerations are
 * probed from 0 upwards by CountMembers() to fill kMemberNames, which kEnumType and EnumName()
 * share. Aggregates are measured by CountFields(), unpacked by TieFields() and named by
 * kFieldNames, with names and references in the same order. The string views in these tables point
 * into static storage, so they stay valid for the whole run.
 */
#pragma once

/// The names of types, enumeration members and the fields of plain structs at run time. They are read from the
/// compiler's own spelling of a template's arguments, so an `enum class` or a field needs no second declaration. An
/// enumeration's members must count up from 0.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace qlor {

// Takes scoped enumerations only: an unscoped one converts to int and drops out. std::byte is
// scoped too, but it has no members to name and is left out.
template <class E>
concept Enumeration = std::is_enum_v<E> && !std::is_convertible_v<E, int> && !std::is_same_v<E, std::byte>;

namespace detail {

/// Takes "b::C" out of "f() [with T = b::C]".
constexpr std::string_view TemplateArgument(std::string_view signature) {
    signature.remove_prefix(signature.rfind("= ") + 2);
    signature.remove_suffix(1);
    return signature;
}

// Without a colon, rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
constexpr std::string_view Unqualified(std::string_view name) { return name.substr(name.rfind(':') + 1); }

// Returning auto matters: if std::string_view stood in the signature, GCC would add its expansion
// after the argument, as another "= ", and TemplateArgument() would cut out that instead.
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
    // Unqualified() runs first so that brackets in the scope, such as Clang's "(anonymous
    // namespace)::", aren't taken for a cast. For an n::E without a member 7, "(n::E)7" becomes
    // "E)7", which still has the bracket.
    constexpr bool kIsCast = Unqualified(ValueSpelling<static_cast<E>(Count)>()).find(')') != std::string_view::npos;
    if constexpr (kIsCast) {
        return Count;
    } else {
        // The recursion ends at the first number without a member, so members after a gap are not
        // counted: 0, 1 and 5 give 2.
        return CountMembers<E, Count + 1>();
    }
}

// Holds one entry for each number from 0 up to the count less 1, so a member's number is its index
// here. The lambda is called at once, to turn the integer sequence into a pack.
template <class E>
inline constexpr auto kMemberNames = []<int... Index>(std::integer_sequence<int, Index...>) {
    return std::array<std::string_view, sizeof...(Index)>{Unqualified(ValueSpelling<static_cast<E>(Index)>())...};
}
(std::make_integer_sequence<int, CountMembers<E>()>());

}  // namespace detail

// Keeps the scope, as in "b::C", where kTypeName gives "C".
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
    // The match is exact, including case; the result is the member's number, or nothing.
    std::optional<int> Find(std::string_view member) const;
};

// An inline variable has one address in the whole program, which lets EnumValue tell enumerations
// apart by pointer.
template <Enumeration E>
inline constexpr EnumType kEnumType{kTypeName<E>, detail::kMemberNames<E>};

/// A member of one of several enumerations, which is known only at run time. It converts to its number.
struct EnumValue {
    // Not explicit, so a member can be passed where an EnumValue is wanted; its enumeration is
    // recorded as the address of the matching kEnumType.
    template <Enumeration E>
    constexpr EnumValue(E member) : type(&kEnumType<E>), number(static_cast<int>(member)) {}

    // Two EnumValues compared with each other also go through this conversion, so only their
    // numbers count, not their enumerations.
    constexpr operator int() const { return number; }
    std::string Name() const { return type->NameOf(number); }
    template <Enumeration E>
    constexpr bool operator==(E member) const {
        return type == &kEnumType<E> && number == static_cast<int>(member);
    }

    const EnumType* type;
    int number;
};

// Numbers are counted, not enumerators: a second name for the same number adds nothing.
template <Enumeration E>
inline constexpr int kEnumCount = static_cast<int>(detail::kMemberNames<E>.size());

/// The member's name without allocating; empty when no member has this value.
template <Enumeration E>
constexpr std::string_view EnumName(E value) {
    // A negative value becomes a huge unsigned index, so one comparison rejects both ends.
    const auto index = static_cast<std::size_t>(value);
    return index < detail::kMemberNames<E>.size() ? detail::kMemberNames<E>[index] : std::string_view();
}

template <Enumeration E>
std::optional<E> ParseEnum(std::string_view member) {
    const auto number = kEnumType<E>.Find(member);
    return number ? std::optional(static_cast<E>(*number)) : std::nullopt;
}

/// The fields of an aggregate by name: a struct without bases, constructors or private fields, of at most 32 fields.
/// Each name is read from the compiler's spelling of a pointer to that field, so a field is declared once.
namespace detail {

template <class T>
struct FieldHolder {
    T value;
};
/// Never defined: only the addresses of its fields are used, at compile time.
template <class T>
extern const FieldHolder<T> kFieldHolder;

// Stands in for an initializer of unknown type: the conversion operator lets the compiler pick T
// to suit the field.
struct AnyField {
    template <class T>
    operator T() const;  // Never defined: only asked whether a brace list would compile.
};

template <class T, class... Fields>
constexpr std::size_t CountFields() {
    // An aggregate accepts fewer initializers than it has fields but not more, so the first count
    // that doesn't compile ends the search. For a struct of an int and a float, one and two
    // compile, three don't, and the result is 2.
    if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
        return CountFields<T, Fields..., AnyField>();
    } else {
        return sizeof...(Fields);
    }
}

// Needs one branch for each count, because a structured binding must name exactly as many
// variables as the struct has fields. The tuple refers to the object's own fields, so it must not
// be used after the object is gone; a const object gives references to const.
template <std::size_t Count, class T>
constexpr auto TieFields(T& object) {
    if constexpr (Count == 1) {
        // The reference in auto& binds to the object itself; plain auto would bind to a copy, and
        // the tuple would refer to fields that end with this function.
        auto& [f0] = object;
        return std::tie(f0);
    } else if constexpr (Count == 2) {
        auto& [f0, f1] = object;
        return std::tie(f0, f1);
    } else if constexpr (Count == 3) {
        auto& [f0, f1, f2] = object;
        return std::tie(f0, f1, f2);
    } else if constexpr (Count == 4) {
        auto& [f0, f1, f2, f3] = object;
        return std::tie(f0, f1, f2, f3);
    } else if constexpr (Count == 5) {
        auto& [f0, f1, f2, f3, f4] = object;
        return std::tie(f0, f1, f2, f3, f4);
    } else if constexpr (Count == 6) {
        auto& [f0, f1, f2, f3, f4, f5] = object;
        return std::tie(f0, f1, f2, f3, f4, f5);
    } else if constexpr (Count == 7) {
        auto& [f0, f1, f2, f3, f4, f5, f6] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6);
    } else if constexpr (Count == 8) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7);
    } else if constexpr (Count == 9) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8);
    } else if constexpr (Count == 10) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9);
    } else if constexpr (Count == 11) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10);
    } else if constexpr (Count == 12) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11);
    } else if constexpr (Count == 13) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12);
    } else if constexpr (Count == 14) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13);
    } else if constexpr (Count == 15) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14);
    } else if constexpr (Count == 16) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15);
    } else if constexpr (Count == 17) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16);
    } else if constexpr (Count == 18) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17);
    } else if constexpr (Count == 19) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18);
    } else if constexpr (Count == 20) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19);
    } else if constexpr (Count == 21) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20);
    } else if constexpr (Count == 22) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21] =
            object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21);
    } else if constexpr (Count == 23) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
               f22] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22);
    } else if constexpr (Count == 24) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23);
    } else if constexpr (Count == 25) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24);
    } else if constexpr (Count == 26) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24, f25] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24, f25);
    } else if constexpr (Count == 27) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24, f25, f26] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24, f25, f26);
    } else if constexpr (Count == 28) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24, f25, f26, f27] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24, f25, f26, f27);
    } else if constexpr (Count == 29) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24, f25, f26, f27, f28] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24, f25, f26, f27, f28);
    } else if constexpr (Count == 30) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24, f25, f26, f27, f28, f29] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24, f25, f26, f27, f28, f29);
    } else if constexpr (Count == 31) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24, f25, f26, f27, f28, f29, f30] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24, f25, f26, f27, f28, f29, f30);
    } else if constexpr (Count == 32) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
               f23, f24, f25, f26, f27, f28, f29, f30, f31] = object;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                        f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31);
    } else {
        // Fails for 33 fields or more. Raising the limit takes another branch above as well as a
        // new number here.
        static_assert(Count <= 32, "Too many fields");
    }
}

template <class T>
inline constexpr std::size_t kFieldCount = CountFields<T>();

// The address is a compile-time constant because kFieldHolder has static storage, and no field's
// value is read. That is what allows the result to be a template argument of ValueSpelling().
template <class T, std::size_t Index>
constexpr const auto* FieldAddress() {
    return &std::get<Index>(TieFields<kFieldCount<T>>(kFieldHolder<T>.value));
}

/// Takes "horizonStart" out of "(& holder.value.Table::horizonStart)".
constexpr std::string_view FieldName(std::string_view spelling) {
    // The closing bracket is removed only if the compiler's spelling has one. The rest is cut
    // after the last ':' or '.', so "&holder.value.size" gives "size" too.
    if (spelling.ends_with(')')) spelling.remove_suffix(1);
    return spelling.substr(spelling.find_last_of(":.") + 1);
}

}  // namespace detail

/// A tuple of references to the fields of `object`, in order.
template <class T>
constexpr auto TieFields(T& object) {
    // Const is stripped only for counting; T keeps it, so a const object is tied to references to
    // const.
    return detail::TieFields<detail::kFieldCount<std::remove_const_t<T>>>(object);
}

// Entry i names the field that element i of TieFields() refers to, since both follow the order of
// declaration.
template <class T>
inline constexpr auto kFieldNames = []<std::size_t... Index>(std::index_sequence<Index...>) {
    return std::array<std::string_view, sizeof...(Index)>{
        detail::FieldName(detail::ValueSpelling<detail::FieldAddress<T, Index>()>())...};
}
(std::make_index_sequence<detail::kFieldCount<T>>());

/// ASCII letters only.
std::string ToUpper(std::string_view text);

}  // namespace qlor
