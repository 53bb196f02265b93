/*
 * Checks the descent guidance from its geometry upwards: the altitude profile, the spiral turns,
 * the choice of phase and the steering commands, then the navigation that feeds them and the
 * corridor drawn along the path. Positions in the runway's frame are in feet while velocities are
 * in metres per second. The guidance keeps its phase between runs, so a test either sets the phase
 * first or relies on the one that the previous run left.
 */
#include <gtest/gtest.h>

#include "engine/core/per_engine.h"
#include "flight/air/air_data.h"
#include "flight/guidance/corridor.h"
#include "flight/guidance/navigation.h"
#include "flight/qlor_time.h"
#include "flight/score/landing_data.h"
#include "support/expect.h"
#include "support/log_capture.h"

namespace qlor {
namespace {

using enum TAEM_PHASE;

const HAC kAllHacs[] = {HAC::NominalLeft, HAC::NominalRight, HAC::MinimumLeft, HAC::MinimumRight};

class GuidanceTest : public testing::Test {
protected:
    /// One run for a vehicle that follows the spiral at 150 m/s.
    void RunOnHac(const HAC& hac, float psi, float intercept, float altitudeFt = 20'000) {
        // The spiral is relative to the turn's centre, and the second component of these plane
        // vectors is the distance along the runway, which becomes z in the position. The velocity
        // follows the spiral's tangent, so the vehicle has no error in track.
        const float2 place = hac.Center() + float2(hac.ComputeSpiral(psi));
        const float2 velocity = float2(hac.ComputeSpiralDirection(psi)) * 150.0f;
        guidance.ComputeGuidanceSolution({place.x, altitudeFt, place.y}, {velocity.x, -40, velocity.y}, glideslope, hac,
                                         intercept, 0, nullptr);
    }

    Registry registry;
    LogCapture log;
    Guidance guidance;
    Glideslope glideslope;
};

TEST(Glideslope, JoinsItsSegments) {
    const struct {
        float rangeFt, altitudeFt, keas;
    } joints[] = {{6839.9233f, 300, 300}, {13445.459f, 1800, 300}, {44217.207f, 13000, 300}, {80000, 24305.92f, 270}};
    Glideslope profile;
    for (const auto [range, altitude, keas] : joints) {
        // A twentieth of a foot to each side of a joint lands in two different segments. A step in
        // altitude or slope there would become a jerk in the commands.
        for (const float side : {-0.05f, 0.05f}) EXPECT_NEAR(Glideslope::ComputeAltitude(range + side), altitude, 0.1f);
        EXPECT_NEAR(profile.ComputeSlope(range - 0.05f), profile.ComputeSlope(range + 0.05f), 1e-4f) << range;
        // ComputeSlope leaves the speed of its range in the object. C++ does not fix which of the
        // two calls above ran last, so the tolerance has to fit both sides of the joint.
        EXPECT_NEAR(profile.speed, keas, 0.01f);
    }
    EXPECT_EQ(Glideslope::ComputeAltitude(-1), 0);
}

TEST(Glideslope, TheFlareAngleIsTheSlopeAtThatAltitude) {
    // The ranges 6839 and 6841 straddle the joint at 6839.92 ft, so both segments have to agree
    // with the inverse lookup.
    for (const float range : {500.0f, 4000.0f, 6839.0f, 6841.0f, 13'000.0f}) {
        EXPECT_NEAR(Glideslope::FlareAngle(Glideslope::ComputeAltitude(range)),
                    -std::atan(Glideslope().ComputeSlope(range)), 1e-4f);
    }
    EXPECT_FLOAT_EQ(Glideslope::FlareAngle(30'000), -kPi / 2);
    EXPECT_TRUE(std::isnan(Glideslope::ExpX(NAN))) << "and it returns";
    EXPECT_NEAR(Glideslope::InterpolateAngle(6, 0.5f, 0.5f), 0.10841f, 1e-4f);
}

TEST(Hac, EndsOnTheCenterlineAndFindsItsTangents) {
    for (const HAC& hac : kAllHacs) {
        EXPECT_TRUE(Near(hac.Center() + float2(hac.ComputeSpiral(0)), {0, hac.centerY}));
        EXPECT_TRUE(Near(float2(hac.ComputeSpiralDirection(0)), {0, 1}));
    }
    const HAC& hac = HAC::NominalRight;
    EXPECT_NEAR(hac.ComputeSpiral(360).z, 26052.8f, 0.01f);
    for (const float psi : {100.0f, 200.0f, 300.0f}) {
        // Going 30,000 ft straight back along the tangent gives a point whose tangent touches the
        // spiral at the same angle again, so the search has to return the angle it was built from.
        const float2 upstream = float2(hac.ComputeSpiral(psi)) - float2(hac.ComputeSpiralDirection(psi)) * 30'000.0f;
        EXPECT_NEAR(hac.ComputeTangentPsi(upstream), psi, 0.1f);
    }
}

TEST_F(GuidanceTest, StepsThroughTheTurnBankedIntoIt) {
    // The pairs sit just before and after the limits: 271 still belongs to HDG360 and 269 to
    // HDG270. The turn is entered early, at 305 for an intercept of 300, while 320 is still too
    // far out.
    const std::pair<float, TAEM_PHASE> steps[] = {{320, ACQ},    {305, HDG360}, {271, HDG360}, {269, HDG270},
                                                  {179, HDG180}, {89, HDG90},   {14, PREFNL},  {-1, CAPT}};
    for (const HAC& hac : kAllHacs) {
        // This assignment resets every other field as well, so nothing carries over from the
        // previous turn.
        guidance = {.taemPhase = ACQ};
        float range = 1e9f;
        for (const auto& [psi, phase] : steps) {
            RunOnHac(hac, psi, 300);
            EXPECT_EQ(guidance.taemPhase, phase) << psi;
            EXPECT_LT(guidance.crossrange, range) << psi;
            range = guidance.crossrange;
            if (psi == 179) {
                // Multiplying by the winding turns the bank of left and right turns into the same
                // positive figure.
                EXPECT_NEAR(guidance.unscaledBankCmd * hac.winding, 23.18f + 0.35f,
                            0.02f);  // The turn, and its tightening.
                EXPECT_NEAR(guidance.radiusError, 0, 0.1f);
                EXPECT_NEAR(guidance.crossrange, 46'841 - hac.centerY - 6500, 1);
            }
        }
    }
}

TEST_F(GuidanceTest, ChoosesThePhaseByTurnAngleAndAltitude) {
    // The intercept chooses the first phase of the turn: at 95 degrees an intercept of 90 gives
    // HDG180 and one of 89 gives HDG90. A turn angle of 80 in HDG270 counts as a full turn more,
    // 440. Being low cuts the nominal turn short but not the minimum one, and from CAPT onwards
    // the altitude decides.
    const struct {
        HAC hac;
        TAEM_PHASE from;
        float psi, intercept, altitudeFt;
        TAEM_PHASE to;
        float turnAngle;
    } cases[] = {
        {HAC::NominalLeft, ACQ, 185, 180, 20'000, HDG270, 185},
        {HAC::NominalLeft, ACQ, 95, 90, 20'000, HDG180, 95},
        {HAC::NominalLeft, ACQ, 95, 89, 20'000, HDG90, 95},
        {HAC::NominalLeft, HDG270, 80, 300, 20'000, HDG270, 440},
        {HAC::NominalLeft, HDG180, 100, 300, 5000, PREFNL, 100},
        {HAC::MinimumLeft, HDG180, 100, 300, 5000, HDG180, 100},
        {HAC::NominalLeft, CAPT, 1, 0, 9000, OGS, 1},
        {HAC::NominalLeft, OGS, 1, 0, 1799, FLARE, 1},
        {HAC::NominalLeft, FLARE, 1, 0, 70, FNLFLR, 1},
    };
    for (const auto& [hac, from, psi, intercept, altitudeFt, to, turnAngle] : cases) {
        guidance = {.taemPhase = from};
        RunOnHac(hac, psi, intercept, altitudeFt);
        EXPECT_EQ(guidance.taemPhase, to) << EnumName(from) << " at " << psi;
        EXPECT_NEAR(guidance.hacTurnAngle, turnAngle, 0.01f);
    }
}

TEST_F(GuidanceTest, SteersBackToTheFinalAndSamplesItsErrors) {
    // 100 ft right of the centreline and 100 ft low, but sinking at the right rate.
    LandingData data;
    guidance.taemPhase = OGS;
    // Ranges on the glideslope count from a point 6500 ft before the origin, so z = -21,500 is a
    // range of 15,000 ft.
    guidance.ComputeGuidanceSolution({100, Glideslope::ComputeAltitude(15'000) - 100, -21'500},
                                     {0, -150 * Glideslope::tanBeta, 150}, glideslope, HAC::NominalLeft, 0, 2, &data);
    EXPECT_NEAR(guidance.unscaledBankCmd, -13.117f, 0.01f);
    EXPECT_NEAR(guidance.unscaledNzCommand, 1.612f, 0.005f);
    EXPECT_FLOAT_EQ(guidance.nzCommand, 1.5f * guidance.unscaledNzCommand);
    // A single run was made, so each average is that one sample.
    EXPECT_NEAR(data.FinalGroundtrackError.Average(), 14.28f, 0.02f);
    EXPECT_NEAR(data.FinalGlideslopeError.Average(), 5.846f, 0.03f);
    // The phase decides where a sample goes, and in OGS the other two records stay empty.
    EXPECT_EQ(data.HacGlideslopeError.Average() + data.PreflareError.Average(), 0);
}

TEST_F(GuidanceTest, StartsOnTheGlideslopeOfATurnedRunway) {
    const Pose runway{{100, -20, 300}, FromEuler(0, 238, 0)};
    Navigation final({}, runway);
    const auto start = final.InitializeVehicle();
    const AttitudeDirection attitude = AttitudeDirection::FromOrientation(start.pose.rotation);
    // A z of -49,750 is a range of 43,250 ft, where the glideslope is at 1800 + (43,250 - 13,445)
    // × 0.364, or 12,648 ft.
    EXPECT_TRUE(Near(TransformPoint(final.mWorldToNav, start.pose.position), {0, 12'648, -49'750}, 0.5));
    EXPECT_TRUE(Near(float3(attitude.roll, attitude.pitch, attitude.heading), {0, -15, 238}, 0.01));
    EXPECT_EQ(final.mGuidance.taemPhase, CAPT);

    Navigation overhead({.hac = HAC::NominalRight, .interceptAngle = 330}, runway);
    const auto [pose, velocity] = overhead.InitializeVehicle();
    const AirData air = overhead.AirDataAt(0, pose.position.y);
    // The vehicle has to be initialized first, as its pose and velocity are the input here. Both
    // are brought into the runway's frame, so neither its heading of 238 nor its offset may show
    // in the results.
    overhead.Compute(TransformPoint(overhead.mWorldToNav, pose.position), overhead.ToRunwayAxes(velocity),
                     length(velocity), pose.rotation, air);
    EXPECT_EQ(overhead.mGuidance.taemPhase, ACQ);
    EXPECT_NEAR(overhead.mGuidance.secsToHac, 36, 1) << "35 s of level flight at the speed of the entry";
    EXPECT_NEAR(overhead.mGuidance.unscaledBankCmd, 0, 0.1f);
    EXPECT_NEAR(overhead.mGlideslopeDelta, 0, 0.5f);
    EXPECT_NEAR(length(velocity) / air.speedOfSound, 0.9f, 0.002f);
}

TEST_F(GuidanceTest, RunsSixTimesASecond) {
    Navigation navigation({}, {});
    navigation.InitializeVehicle();
    std::vector<int> runs;
    for (int step = 0; step < 40; ++step) {
        QLorTime::SetSimulatedTime(static_cast<float>(step) / 80);
        const float before = navigation.mGlideslopeDelta;
        // The altitude differs in every step, so a run always changes the delta and a skipped step
        // leaves it alone.
        navigation.Compute({0, 12'000 + step, -49'750}, {0, 0, 150}, 150, kNoRotation, {});
        if (navigation.mGlideslopeDelta != before) runs.push_back(step);
    }
    // A sixth of a second is 13.3 steps, so the run after step 0 comes at 14. The next interval
    // counts from there, 27.3, and gives 28; a fixed rhythm from zero would give 27.
    EXPECT_THAT(runs, testing::ElementsAre(0, 14, 28));
}

TEST(Corridor, RollsIntoTheTurnAndOutOfIt) {
    const auto banks = [](const HAC& hac, float intercept, size_t first, size_t count) {
        const auto corners = GetGlideslopeVertices(hac, intercept, true, false);
        std::vector<long> degrees;
        // Each cross-section has four corners, and the slope of the edge between its first two is
        // the bank.
        for (size_t i = 4 * first; i < 4 * (first + count); i += 4) {
            degrees.push_back(std::lround(std::asin(normalize(corners[i] - corners[i + 1]).y) * kRadToDeg));
        }
        return degrees;
    };
    EXPECT_THAT(banks(HAC::NominalRight, 22, 20, 8), testing::ElementsAre(0, 12, 24, 36, 36, 24, 12, 0));
    // This turn is too short for the full bank: it reaches one step of 12 degrees, negative
    // because it turns left, and rolls out again.
    EXPECT_THAT(banks(HAC::MinimumLeft, 7, 20, 4), testing::ElementsAre(0, 0, -12, 0));
}

TEST(Corridor, DescendsWithoutAGapToTheTouchdownZone) {
    for (const HAC& hac : kAllHacs) {
        const auto centres = GetGlideslopeVertices(hac, 253, false, false);
        // Without the width there is one vertex per cross-section, so neighbours in the list are
        // neighbours along the path.
        for (size_t i = 1; i < centres.size(); ++i) {
            EXPECT_LT(centres[i].y, centres[i - 1].y) << i;
            EXPECT_LT(distance(centres[i], centres[i - 1]), 600) << i;
        }
        EXPECT_TRUE(Near(centres.back(), {0, 17, -2220}, 100));

        const CorridorGeometry corridor = BuildCorridor(hac, 253, false);
        EXPECT_EQ(corridor.lines.size(), 8 * centres.size());
        EXPECT_EQ(corridor.uvs[4 * centres.size() - 1], float2(1, 1));
        // The positions are read through the triangle indices, which shows that the first
        // triangles draw the flat zone on the ground. The two picked here are its opposite
        // corners.
        EXPECT_TRUE(Near(corridor.positions[corridor.triangles[0]], {-121.92f, 0, -1463.04f}, 0.01));
        EXPECT_TRUE(Near(corridor.positions[corridor.triangles[7]], {121.92f, 0, 1463.04f}, 0.01));
    }
}

}  // namespace
}  // namespace qlor
