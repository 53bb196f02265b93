/*
 * Feeds short texts to the JSON parser and compares the resulting value trees, or the error type,
 * with the expected ones. Two helpers keep the cases compact: one parses a text with a fresh
 * parser, the other builds a list value. Error types carry meaning here: malformed numbers, text
 * that ends too early or nests too deep, repeated keys and wrong casts are told apart.
 */
#include "foundation/text/json_parser.h"

#include <gtest/gtest.h>

namespace qlor {
namespace {

JsonValue Parse(std::string_view text) { return JSONParser(text).ParseObject(); }
JsonValue List(std::initializer_list<JsonValue> items) { return {JsonList(items)}; }

TEST(JSONParser, ReadsValuesAndForgivesMissingOrStrayCommas) {
    const JsonValue list = List({{1.0}, {2.5}, {true}});
    EXPECT_EQ(Parse(R"({"a": [1, 2.5, true]})"), (JsonValue{JsonDictionary{{"a", list}}}));
    const struct {
        std::string_view text;
        JsonValue value;
    } cases[] = {{"[1 2.5 true]", list},
                 {"[1, 2.5, true,]", list},
                 {"[,1,2.5 ,true ]", list},
                 {"\t[ ]", List({})},
                 {R"({"x" 1, "y": null,})", {JsonDictionary{{"x", {1.0}}, {"y", {}}}}},
                 {"[-1.5e3, +2, false]", List({{-1500.0}, {2.0}, {false}})},
                 {R"(["a\"b\\c\/d", "\n\t\b\f\r"])", List({{"a\"b\\c/d"}, {"\n\t\b\f\r"}})},
                 {R"(["\u00e9\u20AC\ud83d\ude00"])", List({{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}})},
                 {R"(x")", {"x"}}};  // no opening quote: read up to the next one
    for (const auto& [text, value] : cases) {
        JSONParser parser(text);
        // The case starting with x goes straight to the string reader; the others, including the
        // one with a leading tab, go through ParseObject.
        EXPECT_EQ(text.front() == 'x' ? JsonValue{parser.ParseDoubleQuotedString()} : parser.ParseObject(), value)
            << text;
    }
}

TEST(JSONParser, TellsWhereAWordWentWrong) {
    try {
        Parse("[tru]");
        FAIL() << "no error";
    } catch (const Error& error) {
        // The index counts within the expected word, not the text: 'e' is character 3 of "true",
        // while the ']' stands at position 4 of "[tru]".
        EXPECT_STREQ(error.what(), "Did not see expected string \"true\", char at index 3 was ']' insted of 'e'");
    }
}

TEST(JSONParser, ThrowsForMalformedTextAndForTextThatEndsInsideAValue) {
    const auto throwsNumberFormat = [](std::string_view text) { EXPECT_THROW(Parse(text), NumberFormatError) << text; };
    // One leading comma is forgiven, as in "[,1", but two in a row end in a number error.
    for (std::string_view text : {"[1.2.3]", "[inf]", "[0x10]", "[,,1]", "[1e]"}) throwsNumberFormat(text);
    for (std::string_view text : {"", "[1, 2", R"({"a": 1)", R"(["open)", "[tr"}) {
        EXPECT_THROW(Parse(text), OutOfRangeError) << text;
    }
    EXPECT_THROW(Parse(R"({"a": 1, "a": 2})"), ArgumentError);
    for (std::string_view text : {R"(["\q"])", R"(["\ud800"])", R"(["\udc00x"])", R"(["\u12G4"])"}) {
        EXPECT_THROW(Parse(text), Error) << text;
    }
}

TEST(JSONParser, EndsATopLevelNumberAtTheEndOfTheText) {
    EXPECT_EQ(Parse("42"), JsonValue{42.0});
    EXPECT_EQ(JSONParser(" -0.5").ParseNumber(), -0.5);
    EXPECT_THROW(Parse(R"({"a": 42)"), OutOfRangeError);
}

TEST(JSONParser, RefusesNestingDeeperThanItsLimitWithoutExhaustingTheStack) {
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
    };
    EXPECT_NO_THROW(Parse(nested(JSONParser::kMaxDepth, '[', ']')));
    EXPECT_THROW(Parse(nested(JSONParser::kMaxDepth + 1, '[', ']')), OutOfRangeError);
    EXPECT_THROW(Parse(std::string(100000, '[')), OutOfRangeError);
    std::string objects;
    for (int i = 0; i <= JSONParser::kMaxDepth; ++i) objects += R"({"k":)";
    EXPECT_THROW(Parse(objects), OutOfRangeError);
    // The limit is on depth, not on the number of containers read.
    std::string wide = "[";
    for (int i = 0; i < 2 * JSONParser::kMaxDepth; ++i) wide += "[1]";
    // Reaching this size needs the depth to fall again as each "[1]" closes; a count that only
    // grew would pass the limit about halfway through.
    EXPECT_EQ(JSONParser::List(Parse(wide + "]"))->size(), 2u * JSONParser::kMaxDepth);
}

TEST(JSONParser, ViewsAValueAsItsKind) {
    const JsonValue text{"t"}, number{2.5}, none{};
    EXPECT_EQ(*JSONParser::String(text), "t");
    EXPECT_EQ(JSONParser::String(none), nullptr);
    EXPECT_EQ(JSONParser::List(none), nullptr);
    EXPECT_THROW(JSONParser::List(text), InvalidCastError);
    EXPECT_THROW(JSONParser::Dictionary(number), InvalidCastError);
    EXPECT_EQ(JSONParser::Double(number), 2.5);
    EXPECT_EQ(JSONParser::Float(JsonValue{0.1}), 0.1f);
    // A null has no double to stand for it, so it throws, whereas a null viewed as a string or
    // list gives nullptr.
    EXPECT_THROW(JSONParser::Double(none), InvalidCastError);
    JSONParser parser("[1] rest");
    parser.ParseObject();
    // Parsing stops right after the closing bracket, so even the blank before the next text is
    // left unread.
    EXPECT_EQ(parser.remainingString(), " rest");
    EXPECT_FALSE(parser.endOfFile());
}

}  // namespace
}  // namespace qlor
