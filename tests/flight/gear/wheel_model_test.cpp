/*
 * Steps a single wheel by hand, with the ground given as a distance or as nothing, and checks its
 * spring, damper, grip and spin. The wheel keeps its compression and rpm from step to step, so the
 * order of the steps matters.
 */
#include "flight/gear/wheel_model.h"

#include <gtest/gtest.h>

#include "flight/gear/friction_curve.h"
#include "support/expect.h"

namespace qlor {
namespace {

constexpr float kStep = 1.0f / 144;
constexpr float kFullLoad = 4000 * 9.81f;
constexpr WheelModel::Ground kFullyCompressed{.distance = 0.35f};

// Two steps are needed because the damper answers to the change in compression. The first step
// still contains that change, and the second, at the same distance, shows the spring and the tyre
// alone.
WheelModel Settled(float3 velocity, float brake = 0) {
    WheelModel wheel;
    wheel.axisBrake = brake;
    for (int i = 0; i < 2; ++i) wheel.Step({.velocity = velocity}, kFullyCompressed, kStep);
    return wheel;
}

TEST(FrictionCurve, ReadsItsTableWithoutInterpolating) {
    const FrictionCurve curve({0.714f, 1.4f, 1, -0.2f});
    // The sign of the slip is dropped and the rest is cut to hundredths, so -3.456 reads the entry
    // for 3.45. A slip of 9.5 and NaN both read the last entry.
    const std::pair<float, float> slipAndEntry[] = {{0.009f, 0}, {-3.456f, 3.45f}, {9, 9}, {9.5f, 9.99f}, {NAN, 9.99f}};
    for (const auto& [slip, entry] : slipAndEntry) EXPECT_FLOAT_EQ(curve.GetFriction(slip), curve.SetFriction(entry));
    EXPECT_NEAR(curve.SetFriction(1), 0.7742f, 1e-3f);
}

TEST(WheelModel, HasAProgressiveDampedSpring) {
    WheelModel wheel = Settled({0, 0, 0});
    EXPECT_TRUE(Near(wheel.totalForce, {0, kFullLoad, 0}, 0.1));
    EXPECT_TRUE(Near(wheel.WheelPos(), {0, 0, 0}));

    wheel.Step({}, WheelModel::Ground{.distance = 0.5f}, kStep);
    EXPECT_LT(wheel.force, 0) << "the damper holds it back";
    wheel.Step({}, WheelModel::Ground{.distance = 0.5f}, kStep);
    // At 0.5 m the spring keeps 0.05 m of its 0.2 m travel. A quarter of the travel gives an
    // eighth of the load, 0.25 to the power 1.5.
    EXPECT_NEAR(wheel.force, kFullLoad / 8, 0.1f);
}

TEST(WheelModel, GripsAgainstSlipWithinItsFrictionCircle) {
    EXPECT_TRUE(Near(Settled({0, 0, 50}).totalForce, {0, kFullLoad, 0}, 0.1));
    const float3 skidding = Settled({1, 0, 50}, 20'000).totalForce;
    EXPECT_LT(skidding.x, -0.5f * kFullLoad);
    EXPECT_LT(skidding.z, -0.5f * kFullLoad);
    EXPECT_NEAR(length(float2(skidding.x, skidding.z)), kFullLoad, 1);
    EXPECT_EQ(Settled({0, 0, -1}, 1e6f).rpm, 0) << "braking never reverses the wheel";
}

TEST(WheelModel, HangsAndSpinsDownInTheAir) {
    WheelModel wheel = Settled({0, 0, 50});
    const float rpm = wheel.rpm;
    wheel.Step({}, std::nullopt, 1);
    EXPECT_FALSE(wheel.HasContact());
    EXPECT_EQ(wheel.totalForce, float3(0));
    EXPECT_TRUE(Near(wheel.WheelPos(), {0, -0.2f, 0}));
    // Without ground or brake, this step of a whole second takes just 1 rpm off.
    EXPECT_FLOAT_EQ(wheel.rpm, rpm - 1);
}

}  // namespace
}  // namespace qlor
