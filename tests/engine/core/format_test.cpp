/*
 * Checks number pictures, the names of enumerations, the refusal of malformed formats and the
 * strict reading of numbers.
 */
#include "engine/core/format.h"

#include <limits>

#include "engine/core/error.h"
#include "engine/math/math.h"
#include "support/expect.h"

namespace qlor {
namespace {

struct Outer {
    enum class Runway { KSC33, KSC15 };
};

TEST(Format, DrawsNumbersByPicture) {
    // Halves round away from zero, by decimal digits: the float nearest to 2.675 lies slightly
    // below it and still gives 2.68. The sign and the section are chosen after rounding, so -0.04
    // loses its minus and -0.2 takes the third section, nil.
    const struct {
        const char* format;
        float value;
        const char* text;
    } cases[] = {{"{0:#,##0.00}", 1234567.f, "1,234,567.00"},
                 {"{0:0}", 2.5f, "3"},
                 {"{0:0}", -2.5f, "-3"},
                 {"{0:0.00}", 2.675f, "2.68"},
                 {"{0:0.0}", -0.04f, "0.0"},
                 {"{0:0.0}", 0.004f, "0.0"},
                 {"{0:0.0}", 0.05f, "0.1"},
                 {"{0:#,##0}", 999.5f, "1,000"},
                 {"R {0:000}", 5.4f, "R 005"},
                 {"{0:0.##}k", 1.5f, "1.5k"},
                 {"{0:#.0}", 0.25f, ".3"},
                 {"{0:+0;-0;nil}", -3, "-3"},
                 {"{0:+0;-0;nil}", -0.2f, "nil"},
                 {"{0,6:F1}|{0,-4:D2}|", 7, "   7.0|07  |"},
                 {"{0}", 0.1f, "0.1"},
                 {"{0}", 100000, "100000"},
                 {"{0:0}", std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    for (auto [format, value, text] : cases) EXPECT_EQ(Format(format, value), text) << format;
    // This number is beyond 2^53, so a detour through double would lose the final 1.
    EXPECT_EQ(Format("{0:#,##0}", std::int64_t{638536356000000001}), "638,536,356,000,000,001");
}

TEST(Format, NamesEnumerationsAndVectors) {
    // Doubled braces stand for single ones, and 7, which names no runway, is written as its
    // number.
    EXPECT_EQ(Format("{{{1} {0}}} {2}", Outer::Runway::KSC15, float2(1, 2.5f), Outer::Runway{7}), "{(1, 2.5) KSC15} 7");
    EXPECT_EQ(kEnumType<Outer::Runway>.name, "Runway");
    EXPECT_EQ(kEnumCount<Outer::Runway>, 2);
    EXPECT_EQ(ParseEnum<Outer::Runway>("KSC15"), Outer::Runway::KSC15);
    EXPECT_EQ(ParseEnum<Outer::Runway>("ksc15"), std::nullopt);
}

TEST(Format, RefusesMalformedFormats) {
    // With one argument, index 1 is out of range; the others lack a closing brace, a numeric index
    // and a width.
    for (const char* format : {"{1}", "{0", "{x}", "{0,}"}) EXPECT_THROW(Format(format, 1), ArgumentError) << format;
}

TEST(ParseNumber, TakesTheWholeTextOrNothing) {
    EXPECT_EQ(ParseNumber<int>(" +12 "), 12);
    for (const char* text : {"", "12x4", "+-1", "1.5", "99999999999"}) EXPECT_FALSE(ParseNumber<int>(text)) << text;
}

}  // namespace
}  // namespace qlor
