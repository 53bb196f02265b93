/*
 * Exercises the layer that turns glyphs, lines and raw triangles into a bounded list of clipped
 * vertices. Positions pass through a 2x3 matrix, edges set with SetClip cut what ClipTriangle is
 * given, and the survivors are appended three vertices at a time. Clip edges stay set until they
 * are cleared, so the clipping cases use a fresh builder each. The tests read the builder's
 * vertex, uv and bound arrays directly, partly through the helpers that recover glyphs and areas.
 */
#include "displays/hud/hud_triangle_builder.h"

#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "displays/hud/hud_test_support.h"
#include "engine/core/error.h"
#include "support/expect.h"

namespace qlor {
namespace {

using namespace testing_hud;
using Edge = ClippingBoundary;
using vertex = HudTriangleBuilder::vertex;
using triangle = HudTriangleBuilder::triangle;

// The two halves of the unit square, each vertex given as x, y, u, v. Both run clockwise with y
// upwards, and uv equals the position, so clipped results are easy to check.
triangle Square0() { return {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}}; }
triangle Square1() { return {{1, 1, 1, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}}; }

TEST(HudMatrix, TurnsClockwiseInRadiansAndReturnsValues) {
    EXPECT_TRUE(Near(float2x3::MakeRotation(std::numbers::pi_v<float> / 2) * float2{1, 0}, {0, -1}, 1e-6));
    const float2x3 scale{2, 0, 0, 2, 0, 0};
    // The shift is made in the matrix's own scaled axes: moving by 1 under a scale of 2 gives a
    // translation of 2.
    EXPECT_EQ(scale.TranslatedBy(1, 0), float2x3(2, 0, 0, 2, 2, 0));
    EXPECT_EQ(scale, float2x3(2, 0, 0, 2, 0, 0)) << "the HUD's matrix is a value";
    // The offset (0, 10) is turned with the matrix, while the final -5 is added to y afterwards
    // without being turned. The origin therefore lands at {10 sin 0.3, 10 cos 0.3 - 5}.
    const float2x3 turned = float2x3::MakeRotation(0.3f).SetRotatedTranslation(0, 10, -5);
    EXPECT_TRUE(Near(turned * float2{0, 0}, {10 * std::sin(0.3f), 10 * std::cos(0.3f) - 5}, 1e-4));
    EXPECT_EQ(float2x3::identity.inverse(), float2x3::identity);
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse, and the call throws instead of
    // dividing by zero.
    EXPECT_EQ(MessageOf<InvalidOperationError>([] { (void)float2x3(1, 2, 2, 4, 0, 0).inverse(); }),
              "Matrix is non invertible");
    const float2x3 m = float2x3::MakeRotationAndTranslation(1, 3, 4);
    EXPECT_TRUE(Near((m * m.inverse()) * float2{5, -6}, {5, -6}, 1e-4));
}

TEST(HudClipper, KeepsWhatLiesInsideEachEdge) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Edge values are in tenths of a HUD unit: 0.05 cuts the square at 0.5. One half then keeps a
    // single corner and yields one triangle, and the other keeps two corners, a quad that becomes
    // two triangles; together they cover 0.125 + 0.375 = 0.5.
    const struct {
        Edge edge;
        float value;
        int triangles;
        float area;
    } cases[] = {
        {Edge::X_MIN, 0.05f, 3, 0.5f},  // one corner out of each half: 1 + 2 triangles
        {Edge::X_MAX, 0.05f, 3, 0.5f}, {Edge::Y_MIN, 0.05f, 3, 0.5f}, {Edge::Y_MAX, 0.05f, 3, 0.5f},
        {Edge::X_MIN, 0, 2, 1},  // vertices on the edge are inside
        {Edge::X_MIN, -0.1f, 2, 1},    {Edge::X_MAX, 0.1f, 2, 1},     {Edge::X_MIN, 0.2f, 0, 0},  // wholly outside
        {Edge::X_MIN, nan, 2, 1},                                                                 // a NaN edge is open
    };
    for (const auto& [edge, value, triangles, area] : cases) {
        HudTriangleBuilder hud;
        hud.SetClip(edge, value);
        hud.ClipTriangle(Square0());
        hud.ClipTriangle(Square1());
        EXPECT_EQ(hud.TriangleCount(), triangles) << int(edge) << " " << value;
        EXPECT_NEAR(AreaOf(hud), area, 1e-6) << int(edge) << " " << value;
    }
}

TEST(HudClipper, CutsOnTheEdgeWithTheWindingAndUvOfTheTriangle) {
    HudTriangleBuilder hud;
    hud.SetClip(Edge::X_MAX, 0.05f);
    hud.SetClip(Edge::Y_MIN, -0.1f);
    // X_MAX cuts at x = 0.5, while Y_MIN lies at -1 and only touches the lowest corner. The whole
    // triangle has area 1, and the tip beyond x = 0.5 takes away 0.25.
    hud.ClipTriangle({{0, -1, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}});
    // Without a triangle the loops below would pass without checking anything.
    ASSERT_GT(hud.TriangleCount(), 0);
    for (int i = 0; i < hud.VertexCount(); ++i) {
        const float2 p = hud._vertexPos[size_t(i)], uv = hud._vertexUv[size_t(i)];
        EXPECT_LE(p.x, 0.5f + 1e-6f);
        EXPECT_GE(p.y, -1.0f);
        // At all three corners u equals x, so a linear cut must keep them equal at the new
        // vertices too.
        EXPECT_NEAR(uv.x, p.x, 1e-6) << "uv follows the position";
    }
    for (int first = 0; first < hud.VertexCount(); first += 3) {
        const float2 a = hud._vertexPos[size_t(first)], b = hud._vertexPos[size_t(first + 1)];
        const float2 c = hud._vertexPos[size_t(first + 2)];
        EXPECT_LE((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 0) << "clockwise, as given";
    }
    EXPECT_NEAR(AreaOf(hud), 0.75f, 1e-6);  // the part of the triangle left of x = 0.5
}

TEST(HudClipper, OpensEdgesAndRejectsUnknownOnes) {
    HudTriangleBuilder hud;
    hud.SetClip(Edge::X_MAX, 85);
    hud.SetClip(Edge::Y_MIN, -120);
    // Bounds are stored multiplied by ten, and a maximum is stored negated, so 85 becomes -850
    // while the minimum -120 becomes -1200. Mixing up the signs would keep the wrong side of an
    // edge.
    EXPECT_EQ(hud._clippingBounds[1], -850);
    EXPECT_EQ(hud._clippingBounds[2], -1200);
    // For clearing, NONE means all four edges; for setting it names no edge and is rejected.
    hud.ClearClip(Edge::NONE);
    for (float bound : hud._clippingBounds) EXPECT_EQ(bound, MIN_CLIP);
    EXPECT_EQ(MessageOf<ArgumentError>([&] { hud.SetClip(Edge::NONE, 1); }), "illegal ClippingBoundary");
}

TEST(HudTriangleBuilder, RefusesThe257thTriangle) {
    HudTriangleBuilder hud;
    for (int i = 0; i < HudTriangleBuilder::MAX_TRIANGLES; ++i) hud.DrawTriangle(Square0());
    // The refused triangle must leave the count at 256, so the list is still consistent after the
    // exception; Clear makes room again.
    EXPECT_THROW(hud.DrawTriangle(Square0()), OutOfRangeError);
    EXPECT_EQ(hud.TriangleCount(), 256);
    hud.Clear();
    EXPECT_EQ(hud.VertexCount(), 0);
}

TEST(HudFont, HasTheCellsOfA512Atlas) {
    const struct {
        int code;
        float x, y, w, h;
    } cells[] = {
        {32, 499, 181, 8, 8},   {33, 313, 1, 32, 48},   {37, 449, 1, 32, 48},    {40, 69, 77, 32, 48},
        {48, 483, 1, 24, 36},   {53, 485, 277, 24, 36}, {57, 425, 321, 24, 36},  {65, 285, 77, 32, 48},
        {85, 477, 129, 32, 48}, {90, 137, 181, 32, 48}, {111, 483, 365, 24, 36}, {122, 261, 409, 24, 36},
        {123, 1, 1, 104, 72},   {126, 1, 365, 168, 40}, {58, 0, 0, 0, 0},        {127, 0, 0, 0, 0},
    };
    HudTriangleBuilder hud;
    for (const auto& [code, x, y, w, h] : cells) {
        // The local variable hud does not hide this name, because only namespaces, types and
        // templates are considered before "::".
        const hud::rect& r = hud._charCoords[size_t(code)];
        // Scaling by 512, a power of two, loses nothing in a float, so the cells can be compared
        // exactly.
        EXPECT_EQ(float4(r.x, r.y, r.w, r.h) * 512.0f, float4(x, y, w, h)) << code;
    }
    int printable = 0;
    for (int code = 33; code < 127; ++code) printable += hud._charCoords[size_t(code)].w > 0;
    EXPECT_EQ(printable, 93);  // 94 cells with the space; 58 has none
    // A cell that reached past 1 would take its picture from outside the atlas.
    for (int code = 0; code < kHudFontCells; ++code) {
        const hud::rect& r = hud._charCoords[size_t(code)];
        EXPECT_LE(r.x + r.w, 1) << code;
        EXPECT_LE(r.y + r.h, 1) << code;
    }
}

TEST(HudTriangleBuilder, DrawsGlyphsAndAdvancesTexts) {
    HudTriangleBuilder hud;
    // A large '7' is character 55 and is drawn with glyph 40, 15 lower. The letter after it keeps
    // its own code, and code 200 lies outside the font and adds no glyph.
    hud.DrawCharAt('7', 100, 50, true);
    hud.DrawCharAt('A', 0, 0, true);
    hud.DrawChar(char(200), false);
    const auto glyphs = testing_hud::GlyphsOf(hud);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].code, 40);
    EXPECT_TRUE(Near(glyphs[0].centre, {100, 50}, 1e-4));
    // The width is 32/512 of the atlas times 853.33 on each side of the centre, hence the factor
    // 2.
    EXPECT_NEAR(hud._vertexPos[1].x - hud._vertexPos[0].x, 2 * 32 / 512.0f * 853.33325f, 1e-3);  // 106.67 wide
    EXPECT_EQ(glyphs[1].code, 65);

    const struct {
        const char* text;
        bool large;
        float advance;
    } texts[] = {{"HDG", false, 3 * 8}, {"css", false, 3 * 6}, {"1-", true, 2 * 8}, {"-1", false, 2 * 6}};
    for (const auto& [text, large, advance] : texts) {
        hud.Clear();
        hud.DrawStringAt(text, 10, 0, large, 2);
        // The text leaves the matrix moved to its end, so further drawing continues from there.
        // "HDG" at scale 2 goes from 10 to 10 + 2 * 24 = 58.
        EXPECT_EQ(hud._affineTransform * float2(0, 0), float2(10 + 2 * advance, 0)) << text;
    }
}

TEST(HudTriangleBuilder, DrawsLinesInFrontOfTheEye) {
    HudTriangleBuilder hud;
    // Both ends lie nearer than z = 1, so nothing of the line is left to project.
    hud.DrawAALine({0, 0, 0.5f}, {1, 0, 0.9f}, 8000);
    EXPECT_EQ(hud.VertexCount(), 0);
    hud.DrawAALine({1, 1, 2}, {1, 1, 2}, 8000);
    EXPECT_EQ(hud.VertexCount(), 0) << "a line of no length has no direction";

    // From z = 10 to -10 the line reaches z = 1 after 9/20 of its length, at x = -1 + 0.45 * 4 =
    // 0.8. The visible end projects to -1 * 8000 / 10 = -800 and the cut end to 0.8 * 8000 = 6400;
    // both vertices lie half the line's width above its axis.
    hud.DrawAALine({-1, 0, 10}, {3, 0, -10}, 8000);  // crosses z = 1 at x = 0.8
    ASSERT_EQ(hud.TriangleCount(), 2);
    EXPECT_TRUE(Near(float2(hud._vertexPos[0]), {-800, 21.09375f}, 1e-2));
    EXPECT_TRUE(Near(float2(hud._vertexPos[1]), {0.8f * 8000, 21.09375f}, 1e-1));
    EXPECT_EQ(hud._vertexUv[0], float2(0.03125f, 0.9375f));
    EXPECT_EQ(hud._vertexUv[2], float2(0.03125f, 0.91015625f));
}

}  // namespace
}  // namespace qlor
