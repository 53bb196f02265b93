#include "sky/scatter.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qlor {
namespace {

constexpr float Rg = Scatter::Rg, Rt = Scatter::Rt;

/// exp(-(Kr dR + Kme dM)) for depths in metres of the Rayleigh and the Mie scale height.
float3 Transmittance(double rayleighDepth, double mieDepth) {
    const auto channel = [&](float kr) {
        return static_cast<float>(std::exp(-(kr * rayleighDepth + Scatter::Kme * mieDepth)));
    };
    return {channel(Scatter::Kr.x), channel(Scatter::Kr.y), channel(Scatter::Kr.z)};
}

void ExpectNear(const float3& actual, const float3& expected, float tolerance, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

TEST(Scatter, AttenuationToSpaceFollowsTheDepthOfEachScaleHeight) {
    const float3 ground(0, Rg, 0);
    // Straight up the depth is one scale height each.
    ExpectNear(Scatter::computeAttenuationSky(ground, {0, 1, 0}), {0.9286f, 0.9023f, 0.8379f}, 1e-4f, "vertical");
    ExpectNear(Scatter::computeAttenuationSky(ground, {0, 1, 0}), Transmittance(7000, 1500), 1e-5f, "vertical");
    // Along the horizon the linearised depth is the chord to the height H: sqrt(2 Rg H + H²).
    const auto chord = [](double H) { return std::sqrt(2.0 * Rg * H + H * H); };
    ExpectNear(Scatter::computeAttenuationSky(ground, {1, 0, 0}), Transmittance(chord(7000), chord(1500)), 2e-3f,
               "horizontal");
    // The sun's light is redder the lower it stands.
    const float3 low = Scatter::computeAttenuationSky(ground, normalize(float3(1, 0.05f, 0)));
    EXPECT_LT(low.z, low.y);
    EXPECT_LT(low.y, low.x);
}

TEST(Scatter, RaysThatNeverMeetTheAirKeepAllTheirLight) {
    const struct {
        const char* what;
        float3 start, direction;
    } rays[] = {
        {"above the top, pointing away", {0, 2 * Rt, 0}, {0, 1, 0}},
        {"passing above the top", {Rt + 1000, -1e7f, 0}, {0, 1, 0}},
        {"from orbit, past the limb", {1e7f, 0, 0}, normalize(float3(-1, 1, 0))},
    };
    for (const auto& [what, start, direction] : rays)
        ExpectNear(Scatter::computeAttenuationSky(start, direction), float3(1), 0, what);
}

TEST(Scatter, RaysThatGrazeTheTopAreFiniteAndDoNotGainLight) {
    // Near the top the closest approach rounds to either side of it; none of these may take the root of a negative.
    for (float above = -200; above <= 200; above += 0.5f) {
        const float3 t = Scatter::computeAttenuationSky({Rt + above, 1e7f, 0}, {0, -1, 0});
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(std::isfinite(t[i])) << above;
            EXPECT_GT(t[i], 0.99f) << above;
            EXPECT_LE(t[i], 1) << above;
        }
    }
}

TEST(Scatter, ARayThroughThePlanetIsDimButNotDark) {
    // No ground test: the line is integrated through the linearised air as if the planet were not there.
    const float3 ground(0, Rg, 0);
    const float3 horizon = Scatter::computeAttenuationSky(ground, {1, 0, 0});
    const float3 t = Scatter::computeAttenuationSky(ground, normalize(float3(1, -0.01f, 0)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(t[i], 0) << i;
        EXPECT_LT(t[i], horizon[i]) << i;
    }
}

}  // namespace
}  // namespace qlor
