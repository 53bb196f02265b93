#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "flight/constants.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"
#include "support/level_airfield.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

/// The baked terrain's collider round every runway: the wheels must meet the surveyed elevation, on the runway and on
/// the approach before it, where the autopilot flies on radar altitude.
struct RunwayGroundTest : EngineTest {
    RunwayGroundTest() {
        SceneObject& ground = SceneObject::Create("Terrain collider");
        ground.Add<FixedPositionNode>();
        terrain = &SceneObject::Create("Terrain").Add<QLorTerrain>(OverheadSun(), ground.Add<MeshCollider>());
        terrain->SetEnabled(true);
    }

    /// Metres above the ellipsoid of the ground under the eye, once the collider has its best elevation; negative below
    /// it, so that KSC's 3 m cannot pass for -3 m.
    std::optional<double> GroundUnder(const double3& eye) {
        frame.SetFixedOrigin(eye);
        for (int i = 0; i < 200; ++i) {
            RunFrames(1);
            if (terrain->ColliderTextureBestMatch() && terrain->ColliderTile() == QLorTerrain::GetTileAt(eye, 13))
                break;
        }
        const auto hit = PhysicsWorld::Get().Raycast({float3(0), float3(0, -1, 0)}, 2000);
        if (!hit) return std::nullopt;
        return frame.geoid.EcefToGeodetic(frame.ToFixed(hit->point)).z;
    }

    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
    QLorTerrain* terrain = nullptr;
};

TEST_F(RunwayGroundTest, IsLevelAtTheSurveyedElevationAlongEveryRunwayAndItsApproach) {
    constexpr double kHalfLength = 7500 * 0.3048;
    // Metres along the landing direction from the centre, and to its right.
    const double2 places[] = {{0, 0}, {-kHalfLength, 0}, {kHalfLength, 0}, {-kHalfLength - 4000, 0}, {0, 600}};
    for (const RunwayLocation& runway : RunwayLocation::Load()) {
        const double elevation = runway.elevationFt * Constants::FeetToMeters;
        const double heading = runway.heading * kDegToRad;
        const quaternion local =
            frame.geoid.LocalFrameRotationAt(frame.geoid.GeodeticToEcef(runway.longitude, runway.latitude, elevation));
        const double3 centre = frame.geoid.GeodeticToEcef(runway.longitude, runway.latitude, elevation + 200);
        for (const double2& place : places) {
            const double east = place.x * std::sin(heading) + place.y * std::cos(heading);
            const double north = place.x * std::cos(heading) - place.y * std::sin(heading);
            const double3 eye = centre + double3(local * float3(float(east), 0, float(north)));
            const auto ground = GroundUnder(eye);
            ASSERT_TRUE(ground) << runway.site << runway.runway;
            EXPECT_NEAR(*ground, elevation, 0.1)
                << runway.site << runway.runway << " at " << place.x << ", " << place.y;
        }
    }
}

}  // namespace
}  // namespace qlor
