#pragma once

/// Composite formats, the one way this program turns values into text: `Format("{0} at {1:#,##0.0} ft", name, height)`.
///
/// An item is `{index[,width][:picture]}`; `{}` takes the next argument and `{{` and `}}` are braces. A positive width
/// pads on the left, a negative one on the right. In a picture `0` is a digit that is always written, `#` one that is
/// written when it matters, `,` between digits asks for thousands separators, and other characters stand as they are;
/// `positive;negative;zero` gives each its own picture. "F2", "N0" and "D3" are short for "0.00", "#,##0" and "000".
/// Halves round away from zero, a result of zero has no sign, and the locale plays no part. Without a picture a number
/// takes its shortest exact form, an enumeration its member's name and a vector the form "(1, 2)".

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/names.h"

namespace qlor {

/// One argument of a format. It refers to the value, which must outlive it.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            mValue = std::string_view(value ? "True" : "False");
        } else if constexpr (std::same_as<T, char>) {
            mValue = std::string_view(&value, 1);
        } else if constexpr (std::floating_point<T>) {
            mValue = value;
        } else if constexpr (Enumeration<T>) {
            mValue = Member{&kEnumType<T>, static_cast<int>(value)};
        } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
            mValue = static_cast<std::int64_t>(value);
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            mValue = std::string_view(value);
        } else if constexpr (requires { value.native(); }) {
            mValue = std::string_view(value.native());
        } else if constexpr (requires { value.what(); }) {
            mValue = std::string_view(value.what());
        } else if constexpr (requires { value.Get(); }) {
            *this = FormatArgument(value.Get());
        } else {
            mValue = Compound{&value, &AppendVector<T>};
        }
    }

    void AppendTo(std::string& out, std::string_view picture) const;

private:
    struct Member {
        const EnumType* type;
        int number;
    };
    struct Compound {
        const void* value;
        void (*append)(std::string& out, const void* value, std::string_view picture);
    };

    template <class Vector>
    static void AppendVector(std::string& out, const void* value, std::string_view picture) {
        for (int i = 0; i < Vector::length(); ++i) {
            out += i == 0 ? "(" : ", ";
            FormatArgument((*static_cast<const Vector*>(value))[i]).AppendTo(out, picture);
        }
        out += ')';
    }

    std::variant<std::string_view, std::int64_t, float, double, Member, Compound> mValue;
};

/// Throws ArgumentError for a malformed format or a missing argument.
void AppendFormatted(std::string& out, std::string_view format, std::span<const FormatArgument> arguments);

/// Appends to `out`, allocating only if it has to grow.
template <class... Arguments>
void FormatTo(std::string& out, std::string_view format, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    AppendFormatted(out, format, list);
}

template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
    std::string out;
    FormatTo(out, format, arguments...);
    return out;
}

/// The whole of `text` as a number (int, std::int64_t, std::uint64_t, float or double), allowing a sign and white space
/// around it.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text);

/// Without leading and trailing white space.
std::string_view Trim(std::string_view text);

}  // namespace qlor
