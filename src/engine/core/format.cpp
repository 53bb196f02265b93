/*
 * Turns a composite format and its arguments into text, and text into numbers. AppendFormatted
 * copies literal characters and gives each item to AppendItem, which picks the argument, lets
 * FormatArgument::AppendTo write it at the end of the output and then pads it. Numbers with a
 * picture go through Decimal, which holds them as digits, so rounding and layout are work on
 * characters; those without one take AppendShortest. ParseNumber also reads the indexes, widths
 * and exponents that the formatter needs itself.
 */
#include "engine/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/error.h"

namespace qlor {
namespace {

constexpr auto kNotFound = std::string_view::npos;

/// A number as decimal digits, so that rounding acts on the digits a reader would see: 2.675f is a half.
class Decimal {
public:
    // The value is mDigits with the point after the first mWholeDigits of them, which may be
    // negative. 2.675f is written "2.675e+00", giving digits 2675 and 1 whole digit; 0.006 is
    // "6e-03", giving digit 6 and -2. An integer has no exponent, so all its digits are whole.
    template <class Number>
    explicit Decimal(Number value) {
        char text[40];
        char* end = nullptr;
        if constexpr (std::floating_point<Number>) {
            end = std::to_chars(text, std::end(text), value, std::chars_format::scientific).ptr;
        } else {
            end = std::to_chars(text, std::end(text), value).ptr;
        }
        char* const exponent = std::find(text, end, 'e');
        mNegative = text[0] == '-';
        mCount = std::copy_if(text, exponent, mDigits, [](char c) { return c >= '0' && c <= '9'; }) - mDigits;
        mWholeDigits = exponent == end ? mCount : *ParseNumber<int>({exponent + 1, end}) + 1;
    }

    // Cuts after `places` decimals and carries by hand. 2.675 to 2 places keeps 3 digits, sees the
    // 5 and turns 267 into 268. With 0.006 `kept` is 0, and the 6 itself decides. A negative
    // `kept` means that the first digit lies beyond the rounding place, so the result is zero.
    void RoundTo(int places) {
        const int kept = mWholeDigits + places;
        if (kept >= mCount) return;
        const bool up = kept >= 0 && mDigits[kept] >= '5';
        mCount = std::max(kept, 0);
        if (!up) return;
        while (mCount > 0 && mDigits[mCount - 1] == '9') --mCount;
        if (mCount > 0) {
            ++mDigits[mCount - 1];
        } else {
            // Every kept digit was a 9, or none was kept: 9.995 to 2 places becomes a single 1
            // with 2 whole digits, 10.00.
            mDigits[mCount++] = '1';
            ++mWholeDigits;
        }
    }

    /// The digit that counts 10^power.
    char DigitAt(int power) const {
        // Places outside the stored digits read as 0, so callers may ask for any power.
        const int index = mWholeDigits - 1 - power;
        return index >= 0 && index < mCount ? mDigits[index] : '0';
    }

    int WholeDigits() const { return IsZero() ? 0 : std::max(mWholeDigits, 0); }
    // Only zero itself starts with the digit 0, and a number that was rounded away has no digits
    // left.
    bool IsZero() const { return mCount == 0 || mDigits[0] == '0'; }
    bool IsNegative() const { return mNegative && !IsZero(); }

private:
    char mDigits[24];
    int mCount;
    int mWholeDigits;
    bool mNegative;
};

struct Picture {
    std::string_view prefix, suffix;
    int minWhole = 0, minPlaces = 0, maxPlaces = 0;
    bool grouped = false;
    bool hasDigits = true;
};

// A lone letter takes its default, 2 places for F and N and 1 digit for D. Anything but a number
// after the letter makes the text an ordinary picture.
std::optional<Picture> ParseShortPicture(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto count = ParseNumber<int>(text.substr(1));
    if (text.size() > 1 && !count) return std::nullopt;
    const int places = count.value_or(2);
    switch (text[0]) {
        case 'F': return Picture{.minWhole = 1, .minPlaces = places, .maxPlaces = places};
        case 'N': return Picture{.minWhole = 1, .minPlaces = places, .maxPlaces = places, .grouped = true};
        case 'D': return Picture{.minWhole = count.value_or(1)};
        default: return std::nullopt;
    }
}

// The digit part runs from the first of "0#." to the last 0 or #, so a point with no digit after
// it belongs to the suffix. In "#,##0.0# ft" the whole part "#,##0" gives minWhole 1 and grouping,
// the fraction "0#" gives minPlaces 1 and maxPlaces 2, and " ft" is the suffix. With no 0 in the
// fraction, rfind's npos plus 1 wraps to 0.
Picture ParsePicture(std::string_view text) {
    if (const auto picture = ParseShortPicture(text)) return *picture;
    const std::size_t first = text.find_first_of("0#.");
    const std::size_t last = text.find_last_of("0#");
    if (last == kNotFound) return {.prefix = text, .hasDigits = false};

    const std::string_view digits = text.substr(first, last + 1 - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view fraction = digits.substr(std::min(whole.size() + 1, digits.size()));
    return {.prefix = text.substr(0, first),
            .suffix = text.substr(last + 1),
            .minWhole = static_cast<int>(std::ranges::count(whole, '0')),
            .minPlaces = static_cast<int>(fraction.rfind('0') + 1),
            .maxPlaces = static_cast<int>(fraction.size()),
            .grouped = whole.find(',') != kNotFound};
}

/// Section 0, 1 or 2 of "positive;negative;zero"; empty when it is not given.
std::string_view Section(std::string_view pictures, int index) {
    for (; index > 0; --index) {
        const std::size_t separator = pictures.find(';');
        if (separator == kNotFound) return {};
        pictures.remove_prefix(separator + 1);
    }
    return pictures.substr(0, pictures.find(';'));
}

// With "#,##0.0#", 1234.5 starts at power 3 and gets its comma after that digit; the second
// decimal is a 0 beyond minPlaces and is dropped, which leaves "1,234.5".
void AppendDigits(std::string& out, const Decimal& number, const Picture& picture) {
    for (int power = std::max(number.WholeDigits(), picture.minWhole) - 1; power >= 0; --power) {
        out += number.DigitAt(power);
        if (picture.grouped && power > 0 && power % 3 == 0) out += ',';
    }
    int places = picture.maxPlaces;
    while (places > picture.minPlaces && number.DigitAt(-places) == '0') --places;
    if (places > 0) out += '.';
    for (int place = 1; place <= places; ++place) out += number.DigitAt(-place);
}

// The sign picks a picture before rounding, as the picture says how far to round. A result of zero
// then picks again: -0.001 with "0.00;(0.00)" starts in the second section, rounds to zero and is
// written "0.00" by the first.
void AppendDecimal(std::string& out, Decimal number, std::string_view pictures) {
    const bool ownSign = number.IsNegative() && !Section(pictures, 1).empty();
    Picture picture = ParsePicture(Section(pictures, ownSign ? 1 : 0));
    number.RoundTo(picture.maxPlaces);
    if (number.IsZero()) picture = ParsePicture(Section(pictures, Section(pictures, 2).empty() ? 0 : 2));

    if (number.IsNegative() && !ownSign) out += '-';
    out += picture.prefix;
    if (picture.hasDigits) AppendDigits(out, number, picture);
    out += picture.suffix;
}

void AppendShortest(std::string& out, std::int64_t value) {
    char text[24];
    out.append(text, std::to_chars(text, std::end(text), value).ptr);
}

// Very large and very small values take the exponent form to stay short: 1e15 becomes "1e+15",
// while 0.5 stays "0.5".
void AppendShortest(std::string& out, std::floating_point auto value) {
    if (value == 0) value = 0;  // Drops the sign of -0.
    const bool plain = value == 0 || (std::abs(value) >= 1e-4 && std::abs(value) < 1e15);
    const auto form = plain ? std::chars_format::fixed : std::chars_format::scientific;
    char text[40];
    out.append(text, std::to_chars(text, std::end(text), value, form).ptr);
}

template <class Number>
void AppendNumber(std::string& out, Number value, std::string_view picture) {
    // Must come first, since infinity and NaN have no digits for Decimal to read. The picture is
    // ignored for them.
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    } else if (picture.empty()) {
        AppendShortest(out, value);
    } else {
        AppendDecimal(out, Decimal(value), picture);
    }
}

/// Writes one "index[,width][:picture]". Returns false if it is malformed.
bool AppendItem(std::string& out, std::string_view item, int nextIndex, std::span<const FormatArgument> arguments) {
    // "0,-8:F2" splits into index "0", width "-8" and picture "F2". Cutting at the colon first
    // keeps commas inside a picture from being taken for a width.
    const std::string_view head = item.substr(0, item.find(':'));
    const std::string_view indexText = head.substr(0, head.find(','));
    const auto index = indexText.empty() ? nextIndex : ParseNumber<int>(indexText);
    const auto width = indexText == head ? 0 : ParseNumber<int>(head.substr(indexText.size() + 1));
    if (!index || !width || *index < 0 || *index >= std::ssize(arguments)) return false;

    const std::size_t start = out.size();
    arguments[*index].AppendTo(out, item.substr(std::min(head.size() + 1, item.size())));
    // Measured after writing, in bytes and not characters. Text wider than the width is left
    // whole.
    const int padding = std::abs(*width) - static_cast<int>(out.size() - start);
    if (padding > 0) out.insert(*width > 0 ? start : out.size(), padding, ' ');
    return true;
}

}  // namespace

// Strings and enumeration names ignore the picture; a vector applies it to each component.
void FormatArgument::AppendTo(std::string& out, std::string_view picture) const {
    const auto append = [&]<class T>(const T& value) {
        if constexpr (std::same_as<T, std::string_view>) {
            out += value;
        } else if constexpr (std::same_as<T, Member>) {
            out += value.type->NameOf(value.number);
        } else if constexpr (std::same_as<T, Compound>) {
            value.append(out, value.value, picture);
        } else {
            AppendNumber(out, value, picture);
        }
    };
    std::visit(append, mValue);
}

void AppendFormatted(std::string& out, std::string_view format, std::span<const FormatArgument> arguments) {
    int nextIndex = 0;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        // A lone closing brace is copied as it stands; only an opening one starts an item.
        const bool doubled = (c == '{' || c == '}') && at + 1 < format.size() && format[at + 1] == c;
        if (doubled || c != '{') {
            out += c;
            at += doubled;
            continue;
        }
        const std::size_t close = format.find('}', at);
        // Each item advances the counter, even one with its own index, so in "{1} {}" the second
        // item takes argument 1.
        if (close == kNotFound || !AppendItem(out, format.substr(at + 1, close - at - 1), nextIndex++, arguments)) {
            throw ArgumentError("Bad format \"{0}\" for {1} arguments", format, arguments.size());
        }
        at = close;
    }
}

// from_chars rejects a leading plus, so one is removed here, but "+-5" is left to fail. Empty
// text, a value out of range and leftover characters, as in "12px", all give nullopt.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// The template's body is visible only in this file, so another number type needs its own line here
// before other files can link to it.
template std::optional<int> ParseNumber(std::string_view);
template std::optional<std::int64_t> ParseNumber(std::string_view);
template std::optional<std::uint64_t> ParseNumber(std::string_view);
template std::optional<float> ParseNumber(std::string_view);
template std::optional<double> ParseNumber(std::string_view);

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    return first == kNotFound ? std::string_view() : text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
}

}  // namespace qlor
