/*
 * Draws a HUD configuration into triangles and reads the result back as glyph codes and positions.
 * Draw clears the builder and draws config once; GlyphsOf then recovers the glyphs that the
 * clipper left whole, and the helpers here turn their codes into text. A symbol that is cut at the
 * window's edge is therefore reported as absent. Config is kept between draws within a test, so a
 * later check also sees what an earlier one switched on.
 */
#include "displays/hud/hud_symbology.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include <gtest/gtest.h>

#include "displays/hud/hud_test_support.h"
#include "support/expect.h"

namespace qlor {
namespace {

using namespace testing_hud;

// Five degrees below the boresight at an image distance of 8000: -8000 * tan(5°) = -699.909.
constexpr float kHudOffset = -699.90924f;

/// The glyph codes drawn whole, in order.
std::vector<int> CodesOf(const HudSymbology& hud) {
    std::vector<int> codes;
    for (const PlacedGlyph& glyph : GlyphsOf(hud)) codes.push_back(glyph.code);
    return codes;
}

/// The glyphs other than `skipped` read from the top line down, each line from the left.
std::vector<int> CodesTopDown(const HudSymbology& hud, int skipped) {
    auto glyphs = GlyphsOf(hud);
    std::erase_if(glyphs, [&](const PlacedGlyph& glyph) { return glyph.code == skipped || glyph.code == ' '; });
    std::ranges::sort(glyphs, [](const PlacedGlyph& a, const PlacedGlyph& b) {
        // Negating y puts the highest glyph first, and x orders those at the same height. Glyphs
        // of one line must have exactly equal y for this to read from left to right.
        return std::pair(-a.centre.y, a.centre.x) < std::pair(-b.centre.y, b.centre.x);
    });
    std::vector<int> codes;
    for (const PlacedGlyph& glyph : glyphs) codes.push_back(glyph.code);
    return codes;
}

std::string TextOf(const std::vector<int>& codes) {
    std::string text;
    // Large digits have the codes 33 to 42, which is 15 below their characters: 40 becomes 55,
    // '7'. Other codes pass through unchanged.
    for (int code : codes) text += code >= 33 && code <= 42 ? char(code + 15) : char(code);
    return text;
}

class HudSymbologyTest : public testing::Test {
protected:
    const HudSymbology& Draw() {
        // Without this the triangles of successive draws would add up, and old glyphs would be
        // read back with the new ones.
        hud.Clear();
        hud.DrawHud(config);
        return hud;
    }

    HudConfig config;
    HudSymbology hud;
};

TEST_F(HudSymbologyTest, RoundsTheDigitalAltitudeUp) {
    // The step grows with height, from 10 to 100 to 200 ft, and the pairs straddle the point where
    // the next step is taken: 40.4 stays at 40 but 41 gives 50, 409 stays at 400 but 410 gives
    // 500, 1009 stays at 1000 but 1010 gives 1200.
    const struct {
        float altitude;
        const char* shown;
    } cases[] = {
        {40.4f, "40"}, {41, "50"}, {399, "400"}, {409, "400"}, {410, "500"}, {1009, "1000"}, {1010, "1200"},
    };
    config.showDigitalAltitude = true;
    config.velocityVector = {-100, 50};
    for (const auto& [altitude, shown] : cases) {
        config.altitude = altitude;
        Draw();
        EXPECT_EQ(TextOf(CodesOf(hud)), shown) << altitude;
        // The first digit keeps the same offset from the velocity vector however many digits
        // follow, so the text grows to the right only.
        EXPECT_EQ(GlyphsOf(hud).front().centre, float2(-100 + 334.6875f, 50 + 133.875f)) << altitude;
    }
    config.altitude = 41;
    config.altitudeIsRadar = true;
    Draw();
    EXPECT_EQ(TextOf(CodesOf(hud)), "50R");
}

TEST_F(HudSymbologyTest, ShowsNormalAccelerationToATenth) {
    const struct {
        float g;
        const char* shown;
    } cases[] = {{1.0f, "1`0g"}, {-0.46f, "-0`5g"}, {12.3f, "12`3g"}};
    config.showNormalAcceleration = true;
    for (const auto& [g, shown] : cases) {
        config.normalAcceleration = g;
        Draw();
        std::string text = TextOf(CodesOf(hud));
        std::erase(text, ' ');
        EXPECT_EQ(text, shown) << g;  // the decimal point is glyph 96, '`'
    }
    config.normalAcceleration = 1;
    Draw();
    // The four visible glyphs of "1`0g" take 8 of the 12 triangles; the other 4 belong to two
    // spaces.
    EXPECT_EQ(hud.TriangleCount(), 2 * 6) << "spaces cost two triangles";
}

TEST_F(HudSymbologyTest, LaysTheLadderLevelAtLevelFlight) {
    config.showPitchScales = true;
    Draw();
    EXPECT_EQ(hud.hudOffset, kHudOffset);
    const auto glyphs = GlyphsOf(hud);
    const auto line = [&](int code) {
        const auto found = std::ranges::find(glyphs, code, &PlacedGlyph::code);
        // NaN stands for a glyph that was not found, which the check of the +5 line relies on.
        return found == glyphs.end() ? float2(NAN) : found->centre;
    };
    EXPECT_TRUE(Near(line(92), {0, 0}, 1e-3)) << "the horizon on the boresight";
    EXPECT_TRUE(Near(line(91), {0, kHudOffset}, 1e-3)) << "the -5 line at the display centre";
    EXPECT_TRUE(std::isnan(line(93).x)) << "the +5 line lies out of the window";
    // Both negative lines use glyph 91. The search from the front finds the -5 line, so the -10
    // line is looked for from the back, which relies on it being drawn later.
    const auto minusTen = std::ranges::find(glyphs | std::views::reverse, 91, &PlacedGlyph::code);
    ASSERT_NE(minusTen, (glyphs | std::views::reverse).end());
    // The ladder is spaced evenly: ten degrees lie at twice the five-degree offset, -1399.82, and
    // not at -8000 * tan(10°), which is about -1410.6.
    EXPECT_TRUE(Near(minusTen->centre, {0, 2 * kHudOffset}, 1e-2)) << "the -10 line";
    // The horizon and the -10 line lie about 700 from the display centre and fit within 850; the
    // +5 line would lie about 1400 away.
    for (const PlacedGlyph& glyph : glyphs) EXPECT_LE(std::abs(glyph.centre.y - kHudOffset), 850) << glyph.code;

    config.showPitchScales = false;
    config.showHorizon = true;
    Draw();
    EXPECT_EQ(CodesOf(hud), std::vector<int>{92});
}

TEST_F(HudSymbologyTest, TurnsTheLadderAgainstTheRoll) {
    config.showHorizon = true;
    config.roll = 30;  // right wing down: the horizon rises on the right
    config.pitch = 5 * std::cos(glm::radians(30.0f));
    Draw();
    // This must hold before the vertices are read: if the line were clipped, vertices 0 and 1 need
    // not be the ends of its upper edge.
    ASSERT_EQ(CodesOf(hud), std::vector<int>{92});
    const float2 a = hud._vertexPos[0], b = hud._vertexPos[1];  // the line's upper edge, left to right
    EXPECT_GT(b.y, a.y);
    EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x), glm::radians(30.0f), 1e-4);
}

TEST_F(HudSymbologyTest, PutsHigherSpeedsLowerAndHigherAltitudesHigher) {
    constexpr int kPointer = 61;
    config.showAltitudeTape = true;
    config.altitude = 1234;
    Draw();
    // Marks alternate between a number and a dash, here 2000, 1500, 1000 and 500 ft, with
    // thousands shown as one digit.
    EXPECT_EQ(TextOf(CodesTopDown(hud, kPointer)), "2-1-") << "2,000 ft down to 500 ft";

    config.showAltitudeTape = false;
    config.showAirspeedTape = true;
    config.airspeed = 287;
    // The order is the reverse of the altitude tape's: 280, 285, 290 and 295 kt follow each other
    // downwards.
    Draw();
    EXPECT_EQ(TextOf(CodesTopDown(hud, kPointer)), "280-290-") << "280 kt at the top, 295 kt at the bottom";
}

TEST_F(HudSymbologyTest, PlacesTheRunwayAndItsAimPoints) {
    config.showRunwayOverlay = true;
    config.runwayHud0 = {-20, -100, 1000};
    config.runwayHud1 = {20, -100, 1000};
    config.runwayHud2 = {20, -100, 3000};
    config.runwayHud3 = {-20, -100, 3000};
    config.runwayHud4 = {0, -100, 1300};
    config.runwayHud5 = {0, -100, 0.5f};  // behind the eye: no aim point
    Draw();
    const auto glyphs = GlyphsOf(hud);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].code, 64);
    // The one glyph found is the aim point of runwayHud4, at y = -100 * 8000 / 1300 = -615.4. The
    // outline's lines match no font cell, so they do not appear in the list.
    EXPECT_TRUE(Near(glyphs[0].centre, {0, -100 * 8000 / 1300.0f}, 1e-2));
}

TEST_F(HudSymbologyTest, ChoosesTheCagedSymbolOnlyWhenFullyCaged) {
    config.showVelocityVector = true;
    // While the symbol is moving between the caged and the free place the value lies below 1, and
    // even 0.999 must still draw the flight symbol.
    for (auto [caged, code] : {std::pair{0.999f, 125}, std::pair{1.0f, 123}}) {
        config.velocityVectorIsCaged = caged;
        EXPECT_EQ(CodesOf(Draw()), std::vector<int>{code}) << caged;
    }
}

TEST_F(HudSymbologyTest, TagsTheRolloutSpeedWhenItIsOverTheGround) {
    config.showRolloutSpeed = true;
    config.airspeed = 180.4f;
    config.groundspeed = 170.6f;
    EXPECT_EQ(TextOf(CodesOf(Draw())), "180");
    config.rolloutSpeedIsGroundSpeed = true;
    EXPECT_EQ(TextOf(CodesOf(Draw())), "171G");
}

}  // namespace
}  // namespace qlor
