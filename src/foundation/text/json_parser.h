#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/error.h"

namespace qlor {

/// Text that should be a number and is not.
struct NumberFormatError : ArgumentError {
    using ArgumentError::ArgumentError;
};

/// A value read from JSON text: null, a string, a number, a truth value, a list or a dictionary.
struct JsonValue;
using JsonList = std::vector<JsonValue>;
using JsonDictionary = std::map<std::string, JsonValue, std::less<>>;

struct JsonValue {
    std::variant<std::nullptr_t, std::string, double, bool, JsonList, JsonDictionary> value = nullptr;

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    bool operator==(const JsonValue&) const = default;
};

/// A small, lenient reader of JSON text into plain values. Commas between the items of a list or dictionary may be
/// left out, and one may lead or trail; a missing colon or opening quote goes unremarked, and a number is whatever runs
/// up to the next delimiter. What it does report it throws: `Error` for a misspelt word or a bad escape,
/// `NumberFormatError` for a malformed number, `ArgumentError` for a key given twice, and `OutOfRangeError` when the
/// text ends inside a value or lists and dictionaries nest deeper than `kMaxDepth`. A number that is the whole value
/// may end the text; inside a list or dictionary it needs a delimiter after it. It keeps a view of the text, which
/// must outlive it.
class JSONParser {
public:
    /// The deepest nesting of lists and dictionaries read; one more level is an OutOfRangeError, not a deep recursion.
    static constexpr int kMaxDepth = 512;

    explicit JSONParser(std::string_view data) : _stringToParse(data) {}

    std::string_view remainingString() const { return _stringToParse.substr(_index); }
    bool endOfFile() const { return _index == _stringToParse.size(); }

    /// The next value, of whatever kind its first character says.
    JsonValue ParseObject();
    JsonDictionary ParseDictionary();
    JsonList ParseArray();
    std::string ParseDoubleQuotedString();
    double ParseNumber();

    /// Typed views of a parsed value. The first three give null for null and throw InvalidCastError for another kind;
    /// the last two throw InvalidCastError for anything but a number.
    static const std::string* String(const JsonValue& o);
    static const JsonList* List(const JsonValue& o);
    static const JsonDictionary* Dictionary(const JsonValue& o);
    static double Double(const JsonValue& o);
    static float Float(const JsonValue& o);

private:
    static constexpr std::string_view WHITESPACE = " \t\n\r";
    static constexpr std::string_view DELIMITER = ",}] \t\n\r";

    /// The character at the reading position; the end of the text inside a value is an OutOfRangeError.
    char Current() const;
    void Skip(std::string_view charactersToSkip);
    /// Reads up to a stop character; with `endStops`, the end of the text stops it too instead of being an error.
    std::string ParseUntil(std::string_view stopCharacters, bool allowQuote, bool endStops = false);
    /// Consumes and returns the current character if it is one of these, else returns 0 and consumes nothing.
    char ExpectAnyOf(std::string_view expectedCharacters);
    void ExpectString(std::string_view expectedString);
    /// After a backslash: the escaped character, in UTF-8, appended to `out`.
    void ParseEscape(std::string& out);
    unsigned ParseHexCode();
    /// Counts one level of nesting for as long as it lives.
    struct Nesting {
        explicit Nesting(JSONParser& owner);
        ~Nesting() { --parser.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        JSONParser& parser;
    };

    std::string_view _stringToParse;
    std::size_t _index = 0;
    int depth_ = 0;  // lists and dictionaries open around the reading position
};

}  // namespace qlor
