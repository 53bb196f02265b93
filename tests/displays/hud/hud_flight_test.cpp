#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "displays/hud/hud_behaviour.h"
#include "engine/core/format.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "hud_test_support.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

using enum QlorSettings::SimState;
using testing_hud::GlyphsOf;
using testing_hud::PlacedGlyph;

constexpr char kAimPoint = 64, kVelocityVector = 125;
constexpr float kFeetToMetres = 0.3048f;

/// A FINAL autoland with the HUD drawn on every frame, read back from the mesh it uploads.
class HudFlightTest : public FlightFixture {
protected:
    HudFlightTest() { Hud().overlayCamera = {}; }

    HudBehaviour& Hud() const { return *vehicle.hud; }
    const HudConfig& Config() const { return Hud().mHudConfig; }

    bool FlyDownTo(float altitudeFt) {
        return FlyUntil([&] { return Model().outputChannels.AltitudeFt < altitudeFt; }, 200);
    }

    /// The whole glyphs of the last uploaded picture; large digits are given as the digits they show.
    std::vector<PlacedGlyph> Drawn() const {
        HudTriangleBuilder picture;
        const MeshData& data = Hud().HudMesh()->Data();
        std::copy(data.positions.begin(), data.positions.end(), picture._vertexPos.begin());
        std::copy(data.uvs.begin(), data.uvs.end(), picture._vertexUv.begin());
        picture._index = static_cast<int>(data.indices.size());
        std::vector<PlacedGlyph> glyphs = GlyphsOf(picture);
        for (PlacedGlyph& glyph : glyphs)
            if (glyph.code >= '0' - 15 && glyph.code <= '9' - 15) glyph.code += 15;
        return glyphs;
    }

    /// The first drawn glyph of `code`; fails the test without one.
    static float2 PlaceOf(const std::vector<PlacedGlyph>& glyphs, int code) {
        for (const PlacedGlyph& glyph : glyphs)
            if (glyph.code == code) return glyph.centre;
        ADD_FAILURE() << "no glyph " << code;
        return float2(NAN);
    }

    /// The text drawn in a row right of the velocity vector: the digital altitude.
    static std::string TextRightOf(const std::vector<PlacedGlyph>& glyphs, float2 velocityVector) {
        std::string text;
        for (const PlacedGlyph& glyph : glyphs)
            if (std::abs(glyph.centre.y - velocityVector.y - 0.1f * kHudRadius) < 30 &&
                glyph.centre.x > velocityVector.x + 0.2f * kHudRadius)
                text += static_cast<char>(glyph.code);
        return text;
    }
};

TEST_F(HudFlightTest, ReadsAndDrawsTheFlightAsItGoesDown) {
    StartFlight();
    RunFrames(1);
    std::string lastText;
    for (const float altitudeFt : {3500.0f, 2000.0f}) {
        SCOPED_TRACE(altitudeFt);
        ASSERT_TRUE(FlyDownTo(altitudeFt));
        const OutputChannels& out = Model().outputChannels;
        EXPECT_EQ(Config().altitude, out.AltitudeFt);
        EXPECT_EQ(Config().airspeed, out.EquivalentAirspeedKts);
        EXPECT_EQ(Config().pitch, out.Attitude.pitch);
        EXPECT_EQ(Config().roll, out.Attitude.roll);
        EXPECT_TRUE(Config().altitudeIsRadar);

        const std::vector<PlacedGlyph> glyphs = Drawn();
        // Uncaged, the symbol lies where the body's velocity points: 8000 tan α below the boresight.
        ASSERT_EQ(Config().velocityVectorIsCaged, 0);
        const float2 velocityVector = PlaceOf(glyphs, kVelocityVector);
        EXPECT_NEAR(distance(velocityVector, Config().velocityVector), 0, 0.5f);
        const float alpha = Model().CollectPrimaryFlightDisplay().Alpha * kDegToRad;
        EXPECT_NEAR(velocityVector.y, -kHudImageDistance * std::tan(alpha), 15);
        EXPECT_GT(alpha, 0);

        const std::string text = TextRightOf(glyphs, velocityVector);
        EXPECT_EQ(text, Format("{0}R", RoundedHudAltitude(out.AltitudeFt)));
        EXPECT_NE(text, lastText);
        lastText = text;
    }
}

TEST_F(HudFlightTest, AReplayFrameShowsTheRecordedHud) {
    StartFlight();
    RunFrames(1);
    std::map<float, HudConfig> flown;
    probe->afterStep = [&] { flown[QLorTime::SimulatedTime()] = Config(); };
    ASSERT_TRUE(FlyDownTo(3000));
    probe->afterStep = nullptr;
    Settings().gameState = REPLAY_RUNNING;
    ASSERT_TRUE(Model().HasReplay());

    const int last = Model().MaxReplayFrame();
    for (const int number : {0, last / 2 / 6 * 6, last}) {
        SCOPED_TRACE(number);
        Settings().gameState = REPLAY_PAUSED;
        Model().SetReplayFrame(number);
        const auto at = flown.find(QLorTime::SimulatedTime());
        ASSERT_NE(at, flown.end()) << "a recorded frame is a flown step";
        EXPECT_EQ(Config(), at->second);
        Hud().Redraw();
        EXPECT_NEAR(distance(PlaceOf(Drawn(), kVelocityVector), at->second.velocityVector), 0, 0.5f);
    }

    // Between two recorded frames the numbers are blended.
    Model().SetReplayFrame(9);
    const HudConfig& a = Model().ReplayFrames[1].hudConfig;
    const HudConfig& b = Model().ReplayFrames[2].hudConfig;
    EXPECT_EQ(Config(), HudConfig::Lerp(a, b, 0.5f));
    EXPECT_NE(a.altitude, b.altitude);
}

/// Where the runway's point `alongFt` from its centre on the centreline lies on the HUD, from the scene itself.
float2 HudPlaceOfRunwayPoint(const SceneObject& runway, const SceneObject& eye, float alongFt) {
    const float3 seen = eye.PointToLocal(runway.PointToScene({0, 0, alongFt * kFeetToMetres}));
    return kHudImageDistance * float2(seen) / seen.z;
}

/// Above 9,500 ft the outline is shown; below it the automatic declutter takes it away, and with the full HUD kept it
/// lies on the runway all the way down the outer glideslope.
TEST_F(HudFlightTest, TheRunwayOutlineLiesOnTheRunway) {
    const struct {
        bool newFlight, autoDeclutter;
        float altitudeFt;
        bool shown;
    } cases[] = {
        {true, true, 9800, true}, {false, true, 2500, false}, {true, false, 9000, true}, {false, false, 2500, true}};
    for (const auto& [newFlight, autoDeclutter, altitudeFt, shown] : cases) {
        SCOPED_TRACE(testing::Message() << autoDeclutter << " " << altitudeFt);
        Hud().AutoDeclutter = autoDeclutter;
        Hud().DeclutterLevel = 0;
        if (newFlight) {
            StartFlight();
            RunFrames(1);
        }
        ASSERT_TRUE(FlyDownTo(altitudeFt));
        if (altitudeFt < 3000) {
            EXPECT_EQ(Nav().mGuidance.taemPhase, TAEM_PHASE::OGS);
        }
        EXPECT_EQ(HudBehaviour::Cues().overlayVisible, shown);

        std::vector<float2> aimPoints;
        for (const PlacedGlyph& glyph : Drawn())
            if (glyph.code == kAimPoint) aimPoints.push_back(glyph.centre);
        if (!shown) {
            EXPECT_TRUE(aimPoints.empty());
            continue;
        }
        // Both aim points are in view high on the approach; low on the outer glideslope the one on the runway, farther
        // on, lies above the field, and the glideslope's own, on which the glide is flown, carries the flight-path
        // symbol.
        const SceneObject& runway = *airfield.runway;
        const float2 onRunway = HudPlaceOfRunwayPoint(runway, Model().PilotEye(), -6500);
        const float2 glideslopeAim = HudPlaceOfRunwayPoint(runway, Model().PilotEye(), -15'000);
        if (altitudeFt > 3000) {
            ASSERT_EQ(aimPoints.size(), 2u) << "both aim points lie inside the runway's window";
            EXPECT_NEAR(distance(aimPoints[0], onRunway), 0, 5);
            EXPECT_NEAR(distance(aimPoints[1], glideslopeAim), 0, 5);
        } else {
            ASSERT_EQ(aimPoints.size(), 1u);
            EXPECT_NEAR(distance(aimPoints[0], glideslopeAim), 0, 5);
            EXPECT_GT(onRunway.y, 0.5f * kHudRadius);
            EXPECT_NEAR(distance(Config().velocityVector, glideslopeAim), 0, 0.005f * kHudImageDistance);
        }
    }
}

/// The HUD's picture hangs at the pilot's point of view, so the flight-path symbol must lie where the orbiter's
/// velocity points as seen from there, whether or not the head-motion cue leans the pilot's head.
TEST_F(HudFlightTest, TheVelocityVectorPointsWhereTheOrbiterGoes) {
    using Comfort = QlorSettings::ComfortRating;
    for (const Comfort comfort : {Comfort::MODERATE, Comfort::COMFORTABLE}) {
        SCOPED_TRACE(static_cast<int>(comfort));
        Settings().settings.comfortLevel = comfort;
        StartFlight();
        RunFrames(1);
        ASSERT_TRUE(FlyDownTo(2500));
        ASSERT_EQ(Config().velocityVectorIsCaged, 0);
        const float3 seen = Model().PilotEye().DirectionToLocal(Model().Rigidbody().Velocity());
        ASSERT_GT(seen.z, 0);
        EXPECT_NEAR(distance(Config().velocityVector, kHudImageDistance * float2(seen) / seen.z), 0, 2);
        EXPECT_NEAR(distance(PlaceOf(Drawn(), kVelocityVector), Config().velocityVector), 0, 0.5f);
    }
}

/// The runway lies where the pilot's point of view sees it from the first step after the warm-up on, while the
/// head-motion cue leans the head: the warm-up's many steps in one frame leave no stale view behind.
TEST_F(HudFlightTest, TheRunwayLiesWhereThePointOfViewSeesItFromTheFirstStep) {
    Settings().settings.comfortLevel = QlorSettings::ComfortRating::MODERATE;
    StartFlight();
    const float3 aimPoint{0, 0, -6500 * kFeetToMetres};
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        const float3 seen = Model().PilotEye().PointToLocal(airfield.runway->PointToScene(aimPoint));
        const float cosine = dot(normalize(Config().runwayHud4), normalize(seen));
        EXPECT_LT(std::acos(std::min(cosine, 1.0f)) * kRadToDeg, 0.1f) << frame;
    }
    EXPECT_GT(std::abs(std::remainder(ToEuler(Model().ppovRotation).x, 360.0f)), 2)
        << "the steep glide tilts the view by some degrees";
}

}  // namespace
}  // namespace qlor
