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

bool Finite(const float3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(Scatter, ASegmentLosesWhatItsDepthTakesAndEndsInTheSunlightOfItsEnd) {
    const float3 ground(0, Rg, 0), sun = normalize(float3(0.3f, 0.8f, 0.1f));
    // Straight up the linearised height is exact: 10 km hold 1 - exp(-10 km / H) of each scale height.
    const auto part = [](double H) { return H * (1 - std::exp(-10'000 / H)); };
    const auto up = Scatter::computeAtmosphereGround(ground, ground + float3(0, 10'000, 0), sun);
    ExpectNear(up.attenuation, Transmittance(part(7000), part(1500)), 1e-5f, "attenuation");
    const float3 end = ground + float3(0, 10'000, 0);
    const float2 phases = Scatter::phase(dot(sun, float3(0, 1, 0)));
    ExpectNear(up.sunlight, Scatter::computeScatter(end, length(end), dot(end, end), sun, phases).attenuation, 1e-6f,
               "sunlight");
    // A short segment loses nothing, and gathers in proportion to its length.
    const auto shortOne = Scatter::computeAtmosphereGround(ground, ground + float3(1, 0, 0), sun);
    ExpectNear(shortOne.attenuation, float3(1), 1e-4f, "short");
    const auto longer = Scatter::computeAtmosphereGround(ground, ground + float3(2, 0, 0), sun);
    ExpectNear(longer.scatter, 2.0f * shortOne.scatter, 1e-9f, "twice as long");
}

TEST(Scatter, TheDaySkyIsBlueOverheadAndRedderAtSunset) {
    const float3 ground(0, Rg + 10, 0);
    const float3 zenith = Scatter::computeScatterSky(ground, {0, 1, 0}, normalize(float3(1, 1, 0)));
    EXPECT_GT(zenith.z, zenith.y);
    EXPECT_GT(zenith.y, zenith.x);
    EXPECT_GT(zenith.z, 0.02f);
    EXPECT_LT(zenith.z, 1);
    // Toward a setting sun the air glows, and the red share is far larger than overhead at noon.
    const float3 sunset = normalize(float3(1, 0.01f, 0));
    const float3 glow = Scatter::computeScatterSky(ground, normalize(float3(1, 0.05f, 0)), sunset);
    EXPECT_GT(glow.x / glow.z, 2 * zenith.x / zenith.z);
    // Long after sunset the sky is dark, and still a number.
    const float3 night = Scatter::computeScatterSky(ground, {0, 1, 0}, {0, -1, 0});
    EXPECT_TRUE(Finite(night));
    EXPECT_LT(night.z, 1e-6f);
}

TEST(Scatter, RaysFromAboveTheAirGatherOnlyWhereTheyCrossIt) {
    const float3 orbit(0, 1e7f, 0), sun(1, 0, 0);
    const struct {
        const char* what;
        float3 end;
    } misses[] = {
        {"past the limb", orbit + 2e7f * normalize(float3(1, -0.2f, 0))},
        {"away from the planet", orbit + float3(0, 1e6f, 0)},
        {"ending above the air", orbit + float3(0, -1e6f, 0)},
    };
    for (const auto& [what, end] : misses) {
        const auto miss = Scatter::computeAtmosphereGround(orbit, end, sun);
        ExpectNear(miss.scatter, float3(0), 0, what);
        ExpectNear(miss.attenuation, float3(1), 0, what);
    }
    // Down to the lit ground the segment starts at the top: the same light as from just under it.
    const float3 ground(0, Rg, 0), top(0, Rt - 1, 0);
    const auto fromOrbit = Scatter::computeAtmosphereGround(orbit, ground, normalize(float3(1, 1, 0)));
    const auto fromTop = Scatter::computeAtmosphereGround(top, ground, normalize(float3(1, 1, 0)));
    ExpectNear(fromOrbit.scatter, fromTop.scatter, 1e-4f * fromTop.scatter.z, "from orbit");
    // The sky's rays end at the lower top, and give nothing once it lies behind.
    ExpectNear(Scatter::computeScatterSky({0, Scatter::Rt2 + 1000, 0}, {0, 1, 0}, sun), float3(0), 0, "behind");
    EXPECT_TRUE(Finite(Scatter::computeScatterSky(orbit, normalize(float3(1, -0.5f, 0)), sun)));
}

}  // namespace
}  // namespace qlor
