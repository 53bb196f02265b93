/*
 * Checks the 2D matrices and the triangle helpers used for clipping against hand-worked values.
 * The clip helpers reduce the four sides to one case: an edge is mapped onto minimum x and a
 * triangle's corners are turned into a fixed order.
 */
#include "displays/glyph/glyph_geometry.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "support/expect.h"

namespace qlor::glyph {
namespace {

TEST(GlyphMatrix, TurnsClockwiseInDegrees) {
    EXPECT_TRUE(Near(float2x3::Rotation(90) * float2{1, 0}, {0, -1}, 1e-6));
    // The scale applies after the rotation: (0, 1) turns to (1, 0) and is then doubled in x to (2,
    // 0). Scaling first would give (1, 0).
    const float2x3 trs = float2x3::TRS(0, 0, 90, 2, 1);
    EXPECT_TRUE(Near(trs * float2{1, 0}, {0, -1}, 1e-6));
    EXPECT_TRUE(Near(trs * float2{0, 1}, {2, 0}, 1e-6));
}

TEST(GlyphMatrix, ComposesRightFirst) {
    EXPECT_TRUE(Near((float2x3::Translation(1, 2) * float2x3::Scale(3)) * float2{1, 1}, {4, 5}));
    EXPECT_TRUE(Near((float2x3::Scale(3) * float2x3::Translation(1, 2)) * float2{1, 1}, {6, 9}));
}

TEST(GlyphMatrix, TranslatesInPlaceAlongItsOwnAxes) {
    float2x3 m = float2x3::Scale(2);
    m.TranslatedBy(1, 0);
    // The step of 1 is doubled by the matrix's own scale, so the last two elements, the
    // translation, become (2, 0).
    EXPECT_EQ(m, float2x3(2, 0, 0, 2, 2, 0));
}

TEST(GlyphMatrix, InvertsAllButSingularMatrices) {
    const float2x3 m = float2x3::TRS(3, -4, 33, 2, 0.5f);
    const float2x3 product = m * m.inverse();
    for (float2 p : {float2{0, 0}, float2{1, 0}, float2{-2, 7}}) EXPECT_TRUE(Near(product * p, p, 1e-5)) << p.x;
    EXPECT_EQ(float2x3::Identity.inverse(), float2x3::Identity);
    EXPECT_EQ(MessageOf<InvalidOperationError>([] { (void)float2x3::Scale(0, 1).inverse(); }),
              "Matrix is non invertible");
    EXPECT_EQ(float2x3::Identity.ToString(), "(1, 0, 0, 1, 0, 0, )");
}

TEST(ClipGeometry, TurnsTrianglesSoTheRightmostComesLast) {
    // y numbers the corners 0, 1 and 2, so it tells which of them came first after the turn.
    const auto at = [](float x0, float x1, float x2) { return triangle{{x0, 0, 0, 0}, {x1, 1, 0, 0}, {x2, 2, 0, 0}}; };
    const struct {
        triangle t;
        float2 first;
    } cases[] = {
        {at(3, 1, 2), {1, 1}},  // (b, c, a)
        {at(1, 3, 2), {2, 2}},  // (c, a, b)
        {at(1, 2, 3), {1, 0}},
        {at(5, 5, 5), {5, 0}},
    };
    for (const auto& [t, first] : cases) EXPECT_EQ(t.forClipping().a.pos, first) << t.a.pos.x << t.b.pos.x;
}

TEST(ClipGeometry, MapsEveryEdgeOntoMinimumX) {
    const vertex v{2, 3, 0.5f, 0.25f};
    EXPECT_EQ(v.ClipMap(ClippingBoundary::X_MAX).pos, float2(-2, 3));
    EXPECT_EQ(v.ClipMap(ClippingBoundary::Y_MIN).pos, float2(3, 2));
    EXPECT_EQ(v.ClipMap(ClippingBoundary::Y_MAX).pos, float2(-3, -2));
    // Each mapping undoes itself, so a second call brings a clipped vertex back.
    for (int stage = 0; stage < 4; ++stage)
        EXPECT_EQ(v.ClipMap(ClippingBoundary(stage)).ClipMap(ClippingBoundary(stage)), v) << stage;
    EXPECT_EQ(MessageOf<ArgumentError>([&] { (void)v.ClipMap(ClippingBoundary::NONE); }), "Illigal clippingEdge");
    // The factor 2 is held to 1, so the result is the end point and not one beyond it.
    EXPECT_EQ(vertex::Lerp(v, {0, 0, 0, 0}, 2), vertex(0, 0, 0, 0));
}

TEST(ClipGeometry, BuildsAGlyphQuadAroundTheOrigin) {
    // Half the quad is scale × size: 4 × 0.125 = 0.5 wide and 4 × 0.0625 = 0.25 high.
    const quad q({0.25f, 0.5f, 0.125f, 0.0625f}, 4);
    EXPECT_EQ(q.a, vertex(-0.5f, 0.25f, 0.25f, 0.5625f));
    EXPECT_EQ(q.c, vertex(0.5f, -0.25f, 0.375f, 0.5f));
    EXPECT_EQ(q.triangle1().a, q.c);
}

}  // namespace
}  // namespace qlor::glyph
