/*
 * Checks the wing forces in three layers: the look-up of coefficients, one wing section in a flow,
 * and the whole aircraft as loaded from airframe.json. The section tests use airfoils whose lift
 * is a straight line, so the expected forces can be worked out by hand. The stability test looks
 * at signs instead, since its figures depend on the asset file. Forward is +z and up is +y, and
 * the airflow is the motion of the air past the aircraft, so level flight has a negative z.
 */
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "flight/airframe.h"
#include "support/expect.h"

namespace qlor {
namespace {

/// Lift equals the angle, so that a look-up shows where it read.
std::shared_ptr<const Airfoil> Ramp(float liftPerDegree = 1) {
    // Two points at the ends of the range make lift a straight line through zero, while drag and
    // moment have a single point and so stay constant.
    const float2 lift[] = {{-180, -180 * liftPerDegree}, {180, 180 * liftPerDegree}};
    const float2 drag[] = {{0, 0.02f}};
    const float2 moment[] = {{0, 0.1f}};
    return std::make_shared<Airfoil>(lift, drag, moment);
}

WingSection Plate() {
    // At 0.1 of lift per degree, an angle of 5° gives a coefficient of 0.5.
    WingSection section{.mSubsonicAirfoil = Ramp(0.1f), .mChordLength = 2, .mSurfaceArea = 10, .mAaspectRatio = 4};
    section.mLocalQuarterChordPoint = {3, 0, -1};
    section.Init();
    return section;
}

AerodynamicsModel::Conditions Aloft(float3 airflow) {
    return {.airflow = airflow, .density = 1.225f, .position = {0, 1000, 0}};
}

TEST(Airfoil, ReadsEveryRangeOfItsTable) {
    const auto airfoil = Ramp();
    for (const float aoa : {-180.0f, -97.3f, -20.0f, -19.95f, 0.03f, 19.99f, 20.0f, 20.5f, 179.5f, 180.0f}) {
        EXPECT_NEAR(airfoil->CoefficientsForAngleOfAttackInDegrees(aoa).lift, aoa, 1e-3f);
    }
    // A NaN angle must still land inside the table: it reads the first point.
    EXPECT_EQ(airfoil->CoefficientsForAngleOfAttackInDegrees(NAN).lift, -180);
}

TEST(WingSection, LiftsAcrossTheFlowAndDragsAlongIt) {
    const float3 airflow = 100.0f * float3(0, std::sin(5 * kDegToRad), -std::cos(5 * kDegToRad));
    const float3 liftDirection = normalize(cross(kRight, airflow));
    const float inducedDrag = 0.5f * 0.5f / (4 * kPi) / 2;
    // Dynamic pressure times area is 0.5 * 1 * 100² * 10 = 50,000 N. The factor multiplies lift
    // and divides induced drag: at height 0 lift rises from 25,000 to about 26,898 N, while drag
    // falls from about 1497 to 1462 N.
    const struct { float height, groundEffect; } cases[] = {{31, 1}, {15, 1.03773f}, {0, 1.07593f}};

    for (const auto [height, groundEffect] : cases) {
        float aoa = 0;
        const auto [force, torque] = Plate().ComputeForceAndTorque(airflow, height, 1, {}, aoa);
        EXPECT_NEAR(aoa, 5, 1e-4f);
        EXPECT_NEAR(dot(force, liftDirection), 50'000 * 0.5f * groundEffect, 1);
        EXPECT_NEAR(dot(force, airflow / 100.0f), 50'000 * (0.02f + inducedDrag / groundEffect), 0.1f);
        // Removing the torque of the force about the origin leaves the section's own moment, 0.1 *
        // 50,000 * 2 (the chord) = 10,000.
        EXPECT_TRUE(Near(torque - cross(float3(3, 0, -1), force), {-10'000, 0, 0}, 0.1));  // Nose up.
    }
}

TEST(WingSection, InStillAirGivesOnlyAnAngle) {
    float aoa = 0;
    // The angle is reported even when the flow is too slow for a force, which has to be exactly
    // zero and not merely small.
    const ForceAndTorque result = Plate().ComputeForceAndTorque({0, 1e-3f, 0}, 0, 1, {}, aoa);
    EXPECT_EQ(result.force, float3(0));
    EXPECT_FLOAT_EQ(aoa, 90);
}

TEST(WingSection, APositiveDeflectionRaisesTheTrailingEdge) {
    WingSection section = Plate();
    section.SetDeflection(30);
    float aoa = 0;
    EXPECT_LT(section.ComputeForceAndTorque({0, 0, -100}, 100, 1, {}, aoa).force.y, 0);
    EXPECT_NEAR(aoa, -30, 1e-4f);
    // Turning (3, 0, -1) by 30° about x lifts the point by sin 30° = 0.5 and leaves z at -cos 30°.
    EXPECT_TRUE(Near(section.mRotatedQuarterChordPoint, {3, 0.5f, -0.8660f}));
}

TEST(Airframe, IsSymmetricStableAndDamped) {
    const AerodynamicsModel model = Airframe::Load().aerodynamics;
    WingtipData tips;
    const auto torque = [&](float3 airflow, float3 angularVelocity = float3(0)) {
        auto conditions = Aloft(airflow);
        conditions.angularVelocity = angularVelocity;
        return model.ComputeForceAndTorque(conditions, tips).torque;
    };
    const float3 cruise(0, 15, -150);
    EXPECT_TRUE(Near(float2(torque(cruise).y, torque(cruise).z), {0, 0}, 2));
    EXPECT_GT(torque({0, 20, -150}).x, torque(cruise).x) << "more angle of attack lowers the nose";
    EXPECT_GT(torque({-5, 15, -150}).y, 0) << "slipping right turns the nose right";
    // The steady torque is subtracted so that only the part caused by the rotation is judged; it
    // must oppose the turn about each axis.
    for (const float3 axis : {kRight, kUp, kForward})
        EXPECT_LT(dot(torque(cruise, axis * 0.1f) - torque(cruise), axis), 0);
    EXPECT_GT(tips.leftAoa, tips.rightAoa) << "the left wing is going down";
}

TEST(Airframe, TurbulenceShakesTheWingsUnevenly) {
    const AerodynamicsModel model = Airframe::Load().aerodynamics;
    auto conditions = Aloft({0, 15, -150});
    conditions.turbulence = TurbulenceStrength(1, 5000);
    WingtipData tips;
    // In the same airflow without turbulence the roll torque stays within 2 of zero.
    EXPECT_GT(std::abs(model.ComputeForceAndTorque(conditions, tips).torque.z), 1000);

    EXPECT_NEAR(conditions.turbulence, 0.55771f, 1e-4f);
    EXPECT_NEAR(TurbulenceStrength(1, 0), conditions.turbulence / 4, 1e-5f);
    EXPECT_NEAR(TurbulenceStrength(1, 40'000), conditions.turbulence / 32, 1e-5f);
    EXPECT_EQ(TurbulenceStrength(0, 5000), 0);
}

TEST(Airframe, NamesWhatIsWrongInItsFile) {
    const struct {
        std::string good, bad, complaint;
    } cases[] = {
        {R"("mSubsonicAirfoil": "fin")", R"("mSubsonicAirfoil": "fn")", "fin: mSubsonicAirfoil: there is no airfoil"},
        {R"("radius": 0.4,)", R"("radius": 0,)", "noseLeg: radius must be above 0"},
        {"ChuteRadius", "Chute", "landingGear: ChuteRadius is missing"},
        {"[-165, 0.45]", "[165, 0.45]", "airfoils: fin: lift: needs"},
    };
    for (const auto& [good, bad, complaint] : cases) {
        std::string json = ReadFile(AssetPath("airframe.json"));
        // The text must occur in airframe.json exactly as written: otherwise find returns npos and
        // replace throws std::out_of_range before the parser runs.
        json.replace(json.find(good), good.size(), bad);
        EXPECT_THAT(MessageOf<Error>([&] { Airframe::Parse(json); }), testing::HasSubstr(complaint));
    }
}

}  // namespace
}  // namespace qlor
