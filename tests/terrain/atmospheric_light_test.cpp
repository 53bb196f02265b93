/*
 * Checks the light that the atmosphere sends to a point above a sphere of radius Scatter::Rg. The
 * lighting cases first call Sample with the point, measured from the sphere's centre, the unit
 * vector to the sun and the radius. They then read the face colours, the blend for a direction or
 * the total, which all depend on that call.
 */
#include "terrain/atmospheric_light.h"

#include <cmath>

#include <gtest/gtest.h>

#include "sky/scatter.h"

namespace qlor::terrain {
namespace {

constexpr float kRadius = Scatter::Rg;

bool Finite(const float3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Sum(const float3& v) { return v.x + v.y + v.z; }

TEST(AtmosphericLight, SamplesTheLatticeSurface) {
    // A 4 by 4 by 4 lattice has 64 points, 8 of them inside, which leaves 56 on its surface. The
    // first and last are opposite corners.
    ASSERT_EQ(AtmosphericLight::mSampleDirections.size(), 56u);
    EXPECT_NEAR(glm::length(AtmosphericLight::mSampleDirections[0] - glm::normalize(float3(-1))), 0, 1e-6f);
    EXPECT_NEAR(glm::length(AtmosphericLight::mSampleDirections[55] - glm::normalize(float3(1))), 0, 1e-6f);
    for (const float3& v : AtmosphericLight::mSampleDirections) EXPECT_NEAR(glm::length(v), 1, 1e-6f);
}

TEST(AtmosphericLight, GathersTheFacesBySquaredComponents) {
    AtmosphericLight light;
    light.Sample({0, kRadius + 100, 0}, glm::normalize(float3(0.3f, 0.7f, -0.2f)), kRadius);
    const auto& faces = light.AmbientColors();
    using F = AtmosphericLight::Face;
    EXPECT_EQ(light.Gather({0, 1, 0}), faces[F::kPlusY]);
    const float3 mixed = light.Gather({0.6f, 0, -0.8f});
    // The direction has length 1, so its squared components are weights that add up to 1: 0.6² =
    // 0.36 of the +x face and 0.8² = 0.64 of the -z face. The signs choose the faces, and y, being
    // 0, adds nothing.
    const float3 expected = 0.36f * faces[F::kPlusX] + 0.64f * faces[F::kMinusZ];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mixed[i], expected[i], 1e-6f * expected[i]) << i;
    EXPECT_EQ(light.Gather(float3(NAN)), float3(0));
}

TEST(AtmosphericLight, LightsTheDayFromTheSkyAboveAndTheGroundBelow) {
    AtmosphericLight light;
    const float3 sun = glm::normalize(float3(0.5f, 1, 0));
    const float3 p(0, kRadius + 300, 0);
    const float3 sunlight = light.Sample(p, sun, kRadius);
    const float3 T = Scatter::computeAttenuationSky(p, sun);
    // The returned sunlight is the attenuation T put through the curve 1 - exp(-4 T), which stays
    // below 1; blue is the channel checked.
    EXPECT_NEAR(sunlight.z, 1 - std::exp(-4 * T.z), 1e-6f);
    const auto& faces = light.AmbientColors();
    using F = AtmosphericLight::Face;
    // The sky overhead is blue and brighter than the haze between the eye and the ground below.
    EXPECT_GT(faces[F::kPlusY].z, faces[F::kPlusY].x);
    EXPECT_GT(Sum(faces[F::kPlusY]), Sum(faces[F::kMinusY]));
    EXPECT_GT(Sum(faces[F::kPlusX]), Sum(faces[F::kMinusX])) << "toward the sun";
    float3 total = sunlight;
    for (const float3& face : faces) total += face;
    // Compared exactly, so the sum must run in the same order, sunlight first and then the faces,
    // because float addition can round differently in another.
    EXPECT_EQ(light.SunAndAmbient(), total);
}

TEST(AtmosphericLight, IsDarkButFiniteAtMidnightAndFromFarAway) {
    const struct {
        const char* what;
        float3 p, sun;
    } places[] = {
        {"midnight", {0, kRadius + 10, 0}, {0, -1, 0}},
        {"10,000 km up", {0, kRadius + 1e7f, 0}, glm::normalize(float3(1, 0.2f, 0.3f))},
        {"10,000 km up, sun behind the planet", {0, kRadius + 1e7f, 0}, {0, -1, 0}},
    };
    for (const auto& [what, p, sun] : places) {
        AtmosphericLight light;
        const float3 sunlight = light.Sample(p, sun, kRadius);
        EXPECT_TRUE(Finite(sunlight)) << what;
        for (const float3& face : light.AmbientColors()) EXPECT_TRUE(Finite(face)) << what;
        EXPECT_TRUE(Finite(light.SunAndAmbient())) << what;
    }
    // Darkness is asked only of midnight; from far away the sun may still shine, so those places
    // need only be finite.
    AtmosphericLight night;
    night.Sample({0, kRadius + 10, 0}, {0, -1, 0}, kRadius);
    EXPECT_LT(Sum(night.SunAndAmbient()), 1e-6f);
}

}  // namespace
}  // namespace qlor::terrain
