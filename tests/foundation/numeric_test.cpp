/*
 * Compares numeric helpers with results reached another way: closed formulas, finite differences,
 * geometric properties or precomputed tables. The noise tests go from values at lattice points,
 * through derivatives, to absolute values. The texture tests share the idea of a linear ramp,
 * which the filters must reproduce between texels. Shorter tests cover uniform naming and date
 * offsets.
 */
#include "engine/core/error.h"
#include "foundation/numeric/math_utils.h"
#include "foundation/numeric/simplex_noise.h"
#include "foundation/numeric/texture_utils.h"
#include "foundation/serialized_date_time.h"
#include "foundation/shader_uniforms.h"
#include "support/expect.h"

namespace qlor {
namespace {

using namespace SimplexNoise;

TEST(SimplexNoise, IsZeroOnTheLatticeAndContinuousAcrossIt) {
    // For 0 and -2 the result is one below the true floor. The noise must absorb this, which is
    // why the loop below probes whole numbers and 0.001 to either side of them.
    EXPECT_EQ(FASTFLOOR(0), -1);
    EXPECT_EQ(FASTFLOOR(-2), -3);
    EXPECT_EQ(FASTFLOOR(-1.5f), -2);
    for (const float x : {-2.0f, 0.0f, 300.0f}) {
        // At a whole x one corner lies at distance 0, where gradient times offset is 0, and the
        // other at distance 1, where the falloff 1 - x * x is 0. Both terms vanish whichever cell
        // the floor picks.
        EXPECT_EQ(sdnoise1(x), 0);
        EXPECT_NEAR(sdnoise1(x - 0.001f), sdnoise1(x + 0.001f), 0.01);
    }
    // The gradients at 0 and 1 are +8 and +1, from the permutation's 151 and 160.
    EXPECT_NEAR(sdnoise1(0.5f), 0.395 * std::pow(0.75, 4) * (8 * 0.5 - 1 * 0.5), 1e-6);
}

TEST(SimplexNoise, DerivativesMatchDifferences) {
    // One signature lets the loop treat all four alike. A noise of fewer dimensions ignores the
    // later coordinates, so those derivative components keep their initial 0 and their differences
    // are 0 too.
    const std::function<float(float4, float4&)> noises[] = {
        [](float4 p, float4& d) { return sdnoise1(p.x, d.x); },
        [](float4 p, float4& d) { return sdnoise2(p.x, p.y, d.x, d.y); },
        [](float4 p, float4& d) { return sdnoise3(p.x, p.y, p.z, d.x, d.y, d.z); },
        [](float4 p, float4& d) { return sdnoise4(p.x, p.y, p.z, p.w, d.x, d.y, d.z, d.w); }};
    for (const auto& noise : noises) {
        for (const float4 point : {float4(0.31f, 1.73f, -2.4f, 0.9f), float4(-5.2f, 0.13f, 3.67f, -1.45f)}) {
            float4 derivative(0), difference(0), unused(0);
            noise(point, derivative);
            for (int axis = 0; axis < 4; ++axis) {
                float4 step(0);
                step[axis] = 0.001f;
                // A central difference: sampling 0.001 on each side and dividing by the 0.002
                // between cancels the error that is linear in the step.
                difference[axis] = (noise(point + step, unused) - noise(point - step, unused)) / 0.002f;
            }
            EXPECT_GT(glm::length(derivative), 0.05f);
            EXPECT_TRUE(Near(derivative, difference, 0.01));
        }
    }
}

TEST(SimplexNoise, MatchesValuesWorkedOutFromItsDefinition) {
    // Computed once in double precision, apart from this code, from the reference permutation, the gradient tables
    // and the skew, corner-order, falloff and scale rules. The last 4D point ties all four offsets.
    const struct {
        float4 point;
        float value;
        float4 gradient;
    } cases[] = {
        {{0.3125f, 1.75f, 0, 0}, 0.0182076f, {0.752010f, -3.244157f, 0, 0}},
        {{-5.25f, 0.125f, 0, 0}, -0.1124484f, {-1.613443f, -1.406448f, 0, 0}},
        {{12.5f, -3.375f, 0, 0}, 0.0138136f, {0.026945f, 2.227359f, 0, 0}},
        {{0.3125f, 1.75f, -2.4375f, 0}, -0.1599918f, {0.374490f, 1.432448f, 2.163542f, 0}},
        {{-5.25f, 0.125f, 3.6875f, 0}, -0.3178228f, {1.021522f, -1.549461f, 2.119146f, 0}},
        {{40.5f, -7.25f, 0.8125f, 0}, -0.1631807f, {-0.024776f, 2.600982f, -2.117182f, 0}},
        {{0.3125f, 1.75f, -2.4375f, 0.875f}, 0.4308895f, {1.263676f, 0.483572f, 0.981471f, -0.886801f}},
        {{-5.25f, 0.125f, 3.6875f, -1.4375f}, 0.4372792f, {-0.079589f, -1.176691f, 0.466966f, 2.054203f}},
        {{2.5f, 2.5f, 2.5f, 2.5f}, -0.1566213f, {-1.231875f, -2.213126f, -0.250624f, 0.325291f}},
    };
    for (const auto& [p, value, gradient] : cases) {
        float4 d(0);
        // A nonzero w means 4D, else a nonzero z means 3D, else 2D. A new 3D or 4D row therefore
        // needs a nonzero z or w, or it is checked against the wrong function.
        const float noise = p.w != 0   ? sdnoise4(p.x, p.y, p.z, p.w, d.x, d.y, d.z, d.w)
                            : p.z != 0 ? sdnoise3(p.x, p.y, p.z, d.x, d.y, d.z)
                                       : sdnoise2(p.x, p.y, d.x, d.y);
        const float valueOnly = p.w != 0   ? sdnoise4d(p.x, p.y, p.z, p.w)
                                : p.z != 0 ? sdnoise3d(p.x, p.y, p.z)
                                           : sdnoise2d(p.x, p.y);
        EXPECT_NEAR(noise, value, 1e-5) << p.x << ", " << p.y << ", " << p.z << ", " << p.w;
        EXPECT_EQ(valueOnly, noise) << p.x << ", " << p.y << ", " << p.z << ", " << p.w;
        EXPECT_TRUE(Near(d, gradient, 2e-4)) << p.x << ", " << p.y << ", " << p.z << ", " << p.w;
    }
}

TEST(MathUtils, SolvesQuadraticsAndRays) {
    float x1 = 0, x2 = 0;
    EXPECT_TRUE(MathUtils::SolveQuadraticEquation(1.0f, -3.0f, 2.0f, x1, x2));
    EXPECT_EQ(float2(x1, x2), float2(2, 1));
    // The direction has length 2 and the results are multiples of it, so a radius of 4 around the
    // ray's own origin is met at 2 and -2, the negative one lying behind the start.
    EXPECT_TRUE(MathUtils::RaySphereIntersection(kUp, 2.0f * kRight, kUp, 4, x1, x2));
    EXPECT_EQ(float2(x1, x2), float2(2, -2));
    EXPECT_FALSE(MathUtils::RaySphereIntersection(kUp, kRight, -kUp, 1, x1, x2));
    EXPECT_TRUE(std::isnan(x1) && std::isnan(x2));
}

TEST(MathUtils, FindsTheNearestPointOfAnEllipseOnEveryBranch) {
    const struct {
        double y0, y1;
        double distance, x0, x1;
    } cases[] = {
        {2 * std::cos(0.7), std::sin(0.7), 0, 2 * std::cos(0.7), std::sin(0.7)},  // on the ellipse
        {0, 3, 2, 0, 1},                                                          // on the minor axis, outside
        {0, 0.25, 0.75, 0, 1},                                                    // on the minor axis, inside
        {3, 0, 1, 2, 0},                                                          // on the major axis, beyond
        {0.5, 0, std::sqrt(1.0 / 36 + 8.0 / 9), 2.0 / 3, std::sqrt(8.0) / 3},     // on the major axis, near the centre
        {0, 0, 1, 0, 1},                                                          // the centre
    };
    for (const auto& [y0, y1, distance, x0, x1] : cases) {
        // No expected coordinate is negative, so an output left unwritten at -1 fails the
        // comparison.
        double nearest0 = -1, nearest1 = -1;
        EXPECT_NEAR(MathUtils::DistancePointEllipse(2, 1, y0, y1, nearest0, nearest1), distance, 1e-9)
            << y0 << ", " << y1;
        EXPECT_TRUE(Near(double2(nearest0, nearest1), {x0, x1}, 1e-9)) << y0 << ", " << y1;
    }
    // Off the axes, the nearest point lies on the ellipse along its normal.
    double x0 = 0, x1 = 0;
    const double distance = MathUtils::DistancePointEllipse(2, 1, 3, 2, x0, x1);
    EXPECT_NEAR(x0 * x0 / 4 + x1 * x1, 1, 1e-9);
    // The ellipse x0 * x0 / 4 + x1 * x1 = 1 has its normal along (x0 / 4, x1). The step from the
    // nearest point to (3, 2) must follow it outward with the returned length.
    EXPECT_TRUE(Near(double2(3, 2) - double2(x0, x1), distance * glm::normalize(double2(x0 / 4, x1)), 1e-6));
}

TEST(MathUtils, StepsWithEqualEdges) {
    // With equal edges the division is by 0: 1 / 0 clamps to 1, -1 / 0 clamps to 0, and 0 / 0
    // stays NaN through the clamp.
    EXPECT_EQ(MathUtils::Linearstep(2, 2, 3), 1);
    EXPECT_EQ(MathUtils::Linearstep(2, 2, 1), 0);
    EXPECT_TRUE(std::isnan(MathUtils::Linearstep(2, 2, 2)));
    EXPECT_EQ(MathUtils::Linearstep(1, 3, 2.5f), 0.75f);
    EXPECT_EQ(MathUtils::Smoothstep(1, 3, 2), 0.5f);
}

TEST(TextureUtils, BothFiltersReproduceARampAtTexelCentres) {
    Image ramp(8, 8);
    for (int i = 0; i < 64; ++i) ramp.At(i % 8, i / 8) = {std::uint8_t(i % 8 * 30), std::uint8_t(i / 8 * 10), 51};
    // Texel (2.3, 4.8) lies between centres, yet far enough inside the 8 x 8 image that the four
    // columns and rows a bicubic filter reads are all on the ramp.
    for (const float2 texel : {float2(3, 4), float2(2.3f, 4.8f)}) {
        const float3 expected = float3(texel.x * 30, texel.y * 10, 51) / 255.0f;
        EXPECT_TRUE(Near(TextureUtils::Tex2D(ramp, (texel + 0.5f) / 8.0f).Rgb(), expected));
        EXPECT_TRUE(Near(TextureUtils::Tex2DBicubic(ramp, (texel + 0.5f) / 8.0f).Rgb(), expected, 0.001));
    }
    EXPECT_EQ(TextureUtils::Tex2D(ramp, 5, -5), TextureUtils::Tex2D(ramp, 0.99f, 0));
    EXPECT_THROW(TextureUtils::Tex2D(Image(), 0.5f, 0.5f), ArgumentError);
    EXPECT_THROW(TextureUtils::Tex2DBicubic(Image(0, 4), float2(0.5f)), ArgumentError);
}

TEST(TextureUtils, BicubicDifferencesFollowTheRampAlongTheirOwnAxis) {
    Image ramp(8, 8);
    for (int i = 0; i < 64; ++i) ramp.At(i % 8, i / 8) = {std::uint8_t(i % 8 * 30), std::uint8_t(i / 8 * 10), 51};
    // At a texel's centre the fraction is 0: h1 = 1, h0 = 1 - 0.6667 / 0.8334 and g1 = 0.1667, so each is
    // -(h0 + h1) g1 times the rise per texel.
    const float scale = -(1 + (1 - 0.6667f / 0.8334f)) * 0.1667f;
    Color du, dv;
    TextureUtils::Tex2DBicubicWithDerivatives(ramp, float2(3.5f, 4.5f) / 8.0f, du, dv);
    // Red varies only across columns and green only across rows, so each shows up in one
    // difference; constant blue and alpha give 0. With scale near -0.2, red comes to about
    // -0.0235.
    EXPECT_TRUE(Near(du.Rgba(), {scale * 30 / 255, 0, 0, 0}, 1e-5));
    EXPECT_TRUE(Near(dv.Rgba(), {0, scale * 10 / 255, 0, 0}, 1e-5));
}

TEST(ShaderUniforms, NamesEachUniformAfterItsOwnField) {
    // Names come from the field names: `color` gains an underscore and a capital, names that
    // already start with an underscore stay, and an id given its own name, as in `maps`, keeps it.
    // `color` and `Color` thus resolve to the same uniform.
    struct Table {
        UniformId horizonStart;
        UniformId _Elevation_TexelSize;
        UniformId _P;
        UniformId color;
        std::array<UniformId, 2> maps{"_MapA", "_MapB"};
        UniformId Color;
    };
    const Table table = ShaderUniforms::Resolve<Table>();
    EXPECT_EQ(table.horizonStart.Name(), "_HorizonStart");
    EXPECT_EQ(table._Elevation_TexelSize.Name(), "_Elevation_TexelSize");
    EXPECT_EQ(table._P.Name(), "_P");
    EXPECT_EQ(table.color, table.Color);
    EXPECT_EQ(table.Color.Name(), "_Color");
    EXPECT_EQ(table.maps[1].Name(), "_MapB");
}

TEST(SerializedDateTime, AddsItsOffset) {
    EXPECT_EQ((SerializedDateTime{2001, 1, 1, 0, 0, 0, 2}.UtcDateTime()), DateTime(2001, 1, 1, 2));
    EXPECT_ANY_THROW((SerializedDateTime{2001, 13, 1}.UtcDateTime()));
}

}  // namespace
}  // namespace qlor
