/*
 * Turns JSON text into a tree of JsonValue by recursive descent. ParseObject looks at the next
 * character and hands over to the parser for that kind, and lists and dictionaries call it again
 * for their items. All of them share one read position, `_index`, which moves forward as
 * characters are consumed. Punctuation is read leniently, since most marks are taken if present
 * and not demanded, while bad numbers, escapes, literals and repeated keys throw. The static
 * accessors at the end read typed values out of the finished tree.
 */
#include "foundation/text/json_parser.h"

#include <charconv>

namespace qlor {
namespace {

bool IsOneOf(char c, std::string_view characters) { return characters.find(c) != std::string_view::npos; }

// The lead byte tells the length and each further byte carries six bits: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(unsigned code) { return code >= 0xD800 && code < 0xDC00; }
bool IsLowSurrogate(unsigned code) { return code >= 0xDC00 && code < 0xE000; }

/// Decimal text with an optional sign, fraction and exponent, and nothing else.
double ParseDecimal(std::string_view text) {
    // std::from_chars doesn't accept a leading plus, so it is removed first.
    const std::string_view digits = !text.empty() && text.front() == '+' ? text.substr(1) : text;
    // Keeps out words such as "inf" and "nan", which std::from_chars would accept.
    const bool decimal = !digits.empty() && digits.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
    double number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be used up: "1.2.3" stops at the second point and throws, as does empty
    // text.
    if (!decimal || error != std::errc() || end != digits.data() + digits.size()) {
        throw NumberFormatError("\"{0}\" is not a number", text);
    }
    return number;
}

// Null gives a null pointer and any other kind throws. The result points into `o` and is valid
// only as long as that value is.
template <class T>
const T* View(const JsonValue& o, std::string_view kind) {
    if (o.IsNull()) return nullptr;
    if (const T* found = std::get_if<T>(&o.value)) return found;
    throw InvalidCastError("The JSON value is not a {0}", kind);
}

}  // namespace

// Throws at the end of the text, which is what ends the loops below when a closing mark never
// comes.
char JSONParser::Current() const {
    if (_index >= _stringToParse.size()) throw OutOfRangeError("The JSON text ends inside a value, at {0}", _index);
    return _stringToParse[_index];
}

void JSONParser::Skip(std::string_view charactersToSkip) {
    while (_index < _stringToParse.size() && IsOneOf(_stringToParse[_index], charactersToSkip)) ++_index;
}

// Consumes the character only on a match; otherwise it returns 0 and stays put. Callers that
// ignore the result thereby treat the mark as optional.
char JSONParser::ExpectAnyOf(std::string_view expectedCharacters) {
    const char c = Current();
    if (!IsOneOf(c, expectedCharacters)) return 0;
    ++_index;
    return c;
}

void JSONParser::ExpectString(std::string_view expectedString) {
    for (std::size_t i = 0; i < expectedString.size(); ++i) {
        const char expected = expectedString[i];
        if (ExpectAnyOf(std::string_view(&expected, 1)) != expected) {
            // The index counts within the expected word, not within the JSON text.
            throw Error("Did not see expected string \"{0}\", char at index {1} was '{2}' insted of '{3}'",
                        expectedString, i, Current(), expected);
        }
    }
}

JSONParser::Nesting::Nesting(JSONParser& owner) : parser(owner) {
    // Tested before the count goes up, because a constructor that throws gets no destructor call
    // to take it down again.
    if (parser.depth_ == kMaxDepth) {
        throw OutOfRangeError("The JSON text nests deeper than {0} levels, at {1}", kMaxDepth, parser._index);
    }
    ++parser.depth_;
}

// Leaves the stop character unread for the caller. Unless `endStops` is set, reaching the end of
// the text throws.
std::string JSONParser::ParseUntil(std::string_view stopCharacters, bool allowQuote, bool endStops) {
    std::string out;
    while (!(endStops && endOfFile())) {
        const char c = Current();
        if (IsOneOf(c, stopCharacters)) break;
        ++_index;
        if (allowQuote && c == '\\') {
            // Consumes the escaped character too, so a quote after a backslash doesn't end the
            // string.
            ParseEscape(out);
        } else {
            out += c;
        }
    }
    return out;
}

void JSONParser::ParseEscape(std::string& out) {
    const char c = Current();
    ++_index;
    switch (c) {
        case '"':
        case '/':
        case '\\': out += c; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        default: throw Error("Bad escape \"\\{0}\" in JSON text at {1}", c, _index - 1);
    }
    unsigned code = ParseHexCode();
    // Characters above 0xFFFF come as two escapes, which only make sense together; either half
    // alone throws.
    if (IsHighSurrogate(code) && remainingString().starts_with("\\u")) {
        _index += 2;
        const unsigned low = ParseHexCode();
        if (!IsLowSurrogate(low)) throw Error("A lone surrogate in JSON text before {0}", _index);
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
        throw Error("A lone surrogate in JSON text before {0}", _index);
    }
    AppendUtf8(out, code);
}

// Takes exactly four digits in either case, most significant first: 00e9 gives 233.
unsigned JSONParser::ParseHexCode() {
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = Current();
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) throw Error("Bad \\u escape in JSON text at {0}", _index);
        code = code * 16 + static_cast<unsigned>(digit);
        ++_index;
    }
    return code;
}

std::string JSONParser::ParseDoubleQuotedString() {
    Skip(WHITESPACE);
    ExpectAnyOf("\"");
    std::string text = ParseUntil("\"", true);
    ExpectAnyOf("\"");
    return text;
}

double JSONParser::ParseNumber() {
    Skip(WHITESPACE);
    // Only a number outside all lists and dictionaries may run to the end of the text; inside one,
    // a closing mark must still follow.
    return ParseDecimal(ParseUntil(DELIMITER, false, depth_ == 0));
}

// Reads a value of any kind, chosen by its first character alone. What fits no other case is tried
// as a number and rejected there if it isn't one.
JsonValue JSONParser::ParseObject() {
    Skip(WHITESPACE);
    switch (Current()) {
        case '"': return {ParseDoubleQuotedString()};
        case '[': return {ParseArray()};
        case '{': return {ParseDictionary()};
        case 't': ExpectString("true"); return {true};
        case 'f': ExpectString("false"); return {false};
        case 'n': ExpectString("null"); return {};
        default: return {ParseNumber()};
    }
}

JsonList JSONParser::ParseArray() {
    // Must come before the items are parsed: each level recurses, and this limit stops deep
    // nesting before it can exhaust the stack.
    const Nesting nesting(*this);
    JsonList list;
    Skip(WHITESPACE);
    ExpectAnyOf("[");
    Skip(WHITESPACE);
    // Takes the comma before an item or the closing bracket, so "[]" ends at once. A missing comma
    // isn't an error.
    while (ExpectAnyOf(",]") != ']') {
        Skip(WHITESPACE);
        // Lets a comma stand before the bracket: "[1,]" gives one item, and the loop condition
        // then consumes the bracket.
        if (Current() == ']') continue;
        list.push_back(ParseObject());
        Skip(WHITESPACE);
    }
    return list;
}

JsonDictionary JSONParser::ParseDictionary() {
    const Nesting nesting(*this);
    JsonDictionary dictionary;
    Skip(WHITESPACE);
    ExpectAnyOf("{");
    Skip(WHITESPACE);
    // Works like the loop in ParseArray, with a key and an optional colon before each value.
    while (ExpectAnyOf(",}") != '}') {
        Skip(WHITESPACE);
        if (Current() == '}') continue;
        std::string key = ParseDoubleQuotedString();
        Skip(WHITESPACE);
        ExpectAnyOf(":");
        JsonValue value = ParseObject();
        // Checked before `key` is moved from. Without it, a repeated key would be ignored
        // silently, since emplace keeps the first entry.
        if (dictionary.contains(key)) throw ArgumentError("The key \"{0}\" is given twice", key);
        dictionary.emplace(std::move(key), std::move(value));
        Skip(WHITESPACE);
    }
    return dictionary;
}

const std::string* JSONParser::String(const JsonValue& o) { return View<std::string>(o, "string"); }
const JsonList* JSONParser::List(const JsonValue& o) { return View<JsonList>(o, "list"); }
const JsonDictionary* JSONParser::Dictionary(const JsonValue& o) { return View<JsonDictionary>(o, "dictionary"); }

// Returns by value, so unlike the pointer accessors it has no way to report null and throws for
// it.
double JSONParser::Double(const JsonValue& o) {
    if (const double* number = std::get_if<double>(&o.value)) return *number;
    throw InvalidCastError("The JSON value is not a number");
}

float JSONParser::Float(const JsonValue& o) { return static_cast<float>(Double(o)); }

}  // namespace qlor
