#include "devtools/origin_tests.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

class OriginTestsTest : public EngineTest {
protected:
    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
};

TEST_F(OriginTestsTest, ThePhysicsTestCirclesThePlanetWithTheOriginOnIt) {
    PhysicsWorld::Get().autoStep = false;
    SceneObject& object = SceneObject::Create("Body");
    RigidBody& body = object.Add<RigidBody>({.useGravity = false});
    FixedPositionNode& node = object.Add<FixedPositionNode>();
    object.Add<PhysicsTest>();
    RunFrames(1);
    // The spin turns with the scene's axes as the origin moves: it stays about the planet's axis.
    EXPECT_TRUE(Near(body.AngularVelocity(), frame.fixedToSceneRotation * float3(0, 0.25f, 0), 1e-6));

    RunSeconds(2);
    // 145 steps: the first frame's and two seconds'.
    const double t = 145.0 / 72;
    const double3 expected = 7e6 * double3(std::sin(0.25 * t), 0, std::cos(0.25 * t));
    EXPECT_TRUE(Near(node.FixedPosition(), expected, 1)) << Format("{0}", node.FixedPosition());
    EXPECT_NEAR(glm::length(node.FixedPosition()), 7e6, 0.5);
    // Moving the origin reads the node back from its scene position, in single precision.
    EXPECT_TRUE(Near(frame.FixedOrigin(), node.FixedPosition(), 0.01));
    EXPECT_LT(glm::length(object.Position()), 0.01f) << "the body stays at the scene's origin";
}

TEST_F(OriginTestsTest, TheTerrainTestPutsTheOriginAtItsPlaceBeforeTheFirstFrame) {
    const GeodeticPosition place{.latitude = 34.9, .longitude = -117.9, .altitude = 700};
    SceneObject::Create("Terrain test").Add<TerrainTest2>(place);
    RunFrames(1);
    EXPECT_TRUE(Near(frame.FixedOrigin(), frame.geoid.GeodeticToEcef(place.longitude, place.latitude, 700), 1e-6));
}

}  // namespace
}  // namespace qlor
