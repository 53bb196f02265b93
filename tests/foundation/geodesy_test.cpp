/*
 * Checks the conversions between geodetic and earth-centred coordinates, and the floating origin
 * built on them. The Geoid and Mercator tests compare results with closed formulas or with the way
 * back. The FloatingOrigin tests place FixedPositionNodes, move the frame's origin and look at
 * where the scene objects end up. A node holds an earth-centred position, and the scene position
 * follows from it and the origin, with x to the east, y up and z to the north.
 */
#include "allocations/allocations.h"
#include "engine/physics/rigid_body.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

const Geoid& kEarth = Geoid::WGS84;

TEST(Geoid, ConvertsBothWaysToTheMillimetre) {
    // Longitude comes first, then latitude. The y axis runs through the poles, longitude 0 lies on
    // +z and longitude -90 on +x.
    EXPECT_TRUE(Near(kEarth.GeodeticToEcef(-90, 0), {6378137, 0, 0}));
    EXPECT_NEAR(kEarth.mercatorSize, 20037508.90038371, 1e-7);
    for (const double latitude : {-90.0, -33.0, 0.0, 28.6, 89.999, 90.0}) {
        for (const double height : {-1000.0, 0.0, 100.0, 1e7}) {
            const double3 point = kEarth.GeodeticToEcef(-80.7, latitude, height);
            const double3 geodetic = kEarth.EcefToGeodetic(point);
            // The way back is compared as a point, not as angles, because at the poles the
            // longitude can't be recovered. EcefToGeodetic returns longitude, latitude and height
            // in x, y and z.
            EXPECT_TRUE(Near(kEarth.GeodeticToEcef(geodetic.x, geodetic.y, geodetic.z), point, 0.003)) << latitude;
            // Altitude is an unsigned distance from the surface: a point 1000 m below it also
            // gives 1000.
            EXPECT_NEAR(kEarth.Altitude(point), std::abs(height), 0.001) << latitude;
            EXPECT_TRUE(Near(kEarth.ProjectToSurface(point), kEarth.GeodeticToEcef(-80.7, latitude), 0.001));
        }
    }
}

TEST(Geoid, MeetsItsAxesAndPoles) {
    const double a = 6378137, b = 6356752.3142;
    const struct {
        double longitude, latitude;
        double3 point;
    } surface[] = {
        {0, 0, {0, 0, a}}, {-90, 0, {a, 0, 0}}, {90, 0, {-a, 0, 0}}, {0, 90, {0, b, 0}}, {0, -90, {0, -b, 0}}};
    for (const auto& [longitude, latitude, point] : surface) {
        EXPECT_TRUE(Near(kEarth.GeodeticToEcef(longitude, latitude), point, 1e-6)) << longitude << ", " << latitude;
        EXPECT_NEAR(kEarth.GeocentricRadiusAt(point), glm::length(point), 1e-6) << longitude << ", " << latitude;
        // This overload takes a latitude in degrees, the one above a point; both must agree.
        EXPECT_NEAR(kEarth.GeocentricRadiusAt(latitude), glm::length(point), 1e-6) << latitude;
        // On the axes the surface normal points straight away from the centre, so here gravity
        // does aim at the centre.
        EXPECT_TRUE(Near(kEarth.GravityDirection(point * 1.1), -glm::normalize(point), 1e-12)) << latitude;
    }
    // Off the axes the radius shrinks toward the pole, and gravity follows the normal, not the centre.
    const double3 point = kEarth.GeodeticToEcef(-80.7, 28.6, 5000);
    EXPECT_NEAR(kEarth.GeocentricRadiusAt(28.6), glm::length(kEarth.GeodeticToEcef(-80.7, 28.6)), 1e-6);
    const double3 surfacePoint = kEarth.GeodeticToEcef(-80.7, 28.6);
    // Only the direction of the point matters, so tripling its distance must not change the radius
    // beneath it.
    EXPECT_NEAR(kEarth.GeocentricRadiusAt(3.0 * surfacePoint), glm::length(surfacePoint), 1e-6);
    const double3 normal(kEarth.LocalFrameRotationAt(point) * kUp);
    // The frame's rotation is in single precision, hence the wider tolerance than on the axes.
    EXPECT_TRUE(Near(kEarth.GravityDirection(point), -normal, 1e-6));
    // At latitude 28.6 the normal and the line from the centre differ by about 0.0034 · sin(57.2°)
    // = 0.0028 rad, so mixing them up would fail here.
    EXPECT_GT(glm::length(glm::normalize(point) - normal), 1e-3);

    // NaN doesn't compare equal even to itself, so these need isnan. The dimensions and the
    // Mercator size are plain zeros.
    EXPECT_TRUE(std::isnan(Geoid::Null.f) && std::isnan(Geoid::Null.e) && std::isnan(Geoid::Null.eSquared));
    EXPECT_TRUE(std::isnan(Geoid::Null.ePrime) && std::isnan(Geoid::Null.ePrimeSquared));
    EXPECT_EQ(Geoid::Null.dimensions, double3(0));
    EXPECT_EQ(Geoid::Null.mercatorSize, 0);
}

TEST(Geoid, LocalFrameIsEastUpNorthEverywhere) {
    // east = (-cos λ, 0, -sin λ), up = (-sin λ cos φ, sin φ, cos λ cos φ), north = (sin λ sin φ, cos φ, -cos λ sin φ)
    const struct {
        double longitude, latitude;
    } places[] = {{0, 0}, {90, 0}, {-80.7, 28.6}, {135, -45}, {10, 60}, {-170, 89}};
    for (const auto [longitude, latitude] : places) {
        const double lambda = glm::radians(longitude), phi = glm::radians(latitude);
        // The height of 300 must not matter, since the frame depends on the direction of the
        // normal.
        const quaternion frame = kEarth.LocalFrameRotationAt(kEarth.GeodeticToEcef(longitude, latitude, 300));
        const double3 east(-std::cos(lambda), 0, -std::sin(lambda));
        const double3 up(-std::sin(lambda) * std::cos(phi), std::sin(phi), std::cos(lambda) * std::cos(phi));
        const double3 north(std::sin(lambda) * std::sin(phi), std::cos(phi), -std::cos(lambda) * std::sin(phi));
        EXPECT_TRUE(Near(frame * kRight, float3(east), 1e-5)) << longitude << ", " << latitude;
        EXPECT_TRUE(Near(frame * kUp, float3(up), 1e-5)) << longitude << ", " << latitude;
        EXPECT_TRUE(Near(frame * kForward, float3(north), 1e-5)) << longitude << ", " << latitude;
    }

    // The formulas by hand for λ = φ = 0: east is -x, up is +z and north is +y.
    const quaternion atZero = kEarth.LocalFrameRotationAt(kEarth.GeodeticToEcef(0, 0));
    EXPECT_TRUE(Near(atZero * kForward, {0, 1, 0}));
    EXPECT_TRUE(Near(atZero * kRight, {-1, 0, 0}));
    EXPECT_TRUE(Near(atZero * kUp, {0, 0, 1}));
    // On the polar axis there is no east to derive, and the frame keeps kRight where it is.
    EXPECT_TRUE(Near(kEarth.LocalFrameRotationAt({0, -7e6, 0}) * kRight, kRight));
    // The centre has no up direction either, so the result is no rotation instead of NaN.
    EXPECT_EQ(kEarth.LocalFrameRotationAt(double3(0)), kNoRotation);
}

TEST(Mercator, RoundTrips) {
    double longitude = 0, latitude = 0;
    // The result comes back through the two reference parameters.
    Mercator::MercatorToLongitudeLatitude(Mercator::LongitudeLatitudeToMercator(-106, 33), longitude, latitude);
    EXPECT_TRUE(Near(double2(longitude, latitude), {-106, 33}));
}

using FloatingOrigin = SettingsTest;

TEST_F(FloatingOrigin, SnapsLockedNodesBackAndCarriesTheOthers) {
    const double3 origin = kEarth.GeodeticToEcef(-80, 28);
    Frame().SetFixedOrigin(origin);
    SceneObject& locked = SceneObject::Create("locked");
    SceneObject& loose = SceneObject::Create("loose");
    // At this latitude a degree spans about 110,819 m, so the node lies 100 m north of the origin,
    // which is z = 100 in the scene. Adding it with a geodetic position also locks it.
    locked.Add<FixedPositionNode>(GeodeticPosition{.latitude = 28 + 100 / 110819.0, .longitude = -80});
    loose.Add<FixedPositionNode>().SetFixedPosition(origin);
    EXPECT_TRUE(Near(locked.Position(), {0, 0, 100}, 0.01));

    // Moves both objects behind the back of their fixed positions. When the origin then rises by
    // 10 m, the locked node returns to its fixed place and loses the 5 m, while the loose one
    // keeps them; both sink by 10.
    for (SceneObject* object : {&locked, &loose}) object->SetPosition({5, 0, 0});
    Frame().SetFixedOrigin(kEarth.GeodeticToEcef(-80, 28, 10));
    EXPECT_TRUE(Near(locked.Position(), {0, -10, 100}, 0.01));
    EXPECT_TRUE(Near(loose.Position(), {5, -10, 0}, 0.01));

    locked.Destroy();
    // The node list is checked after a frame has run, so that the destruction has taken effect.
    RunFrames(1);
    EXPECT_EQ(Frame().nodes().size(), 1);
}

TEST_F(FloatingOrigin, TheSameOriginTwiceMovesNothingAndALockedNodeStays) {
    const double3 origin = kEarth.GeodeticToEcef(-80, 28);
    Frame().SetFixedOrigin(origin);
    FixedPositionNode& node = SceneObject::Create("node").Add<FixedPositionNode>();
    node.SetFixedPosition(origin + double3(30, -20, 10));
    // This quaternion has length √8, so the setter has to normalize it, or the scene rotation
    // would scale vectors.
    node.SetFixedRotation(quaternion(2, 0, 2, 0));
    EXPECT_NEAR(glm::length(node.FixedRotation()), 1, 1e-6);
    const Pose before = node.Object().ScenePose();
    Frame().SetFixedOrigin(origin);
    EXPECT_TRUE(Near(node.Object().Position(), before.position, 1e-3));
    EXPECT_TRUE(Near(node.Object().Rotation() * kForward, before.rotation * kForward, 1e-5));

    // From here on the setters must leave the fixed position alone, and the object must not jump
    // to the origin.
    node.lockFixedPosition = true;
    node.SetFixedPosition(origin);
    node.SetFixedRotation(kNoRotation);
    EXPECT_TRUE(Near(node.FixedPosition(), origin + double3(30, -20, 10)));
    EXPECT_TRUE(Near(node.Object().Position(), before.position, 1e-3));
}

TEST_F(FloatingOrigin, AWalkSkipsTheNodesRemovedMeanwhile) {
    std::vector<FixedPositionNode*> nodes;
    for (const char* name : {"first", "second", "third"}) {
        nodes.push_back(&SceneObject::Create(name).Add<FixedPositionNode>());
    }
    std::vector<std::string> visited;
    // The callback changes the list while it is being walked. The removed second node must be
    // skipped, and the node added meanwhile must wait for the next walk.
    Frame().ForEachNode([&](FixedPositionNode& node) {
        visited.push_back(node.Name());
        if (&node == nodes[0]) {
            Frame().RemoveNode(*nodes[1]);
            SceneObject::Create("late").Add<FixedPositionNode>();
        }
    });
    EXPECT_THAT(visited, testing::ElementsAre("first", "third"));
    // Three nodes, less the removed one, plus the late one.
    EXPECT_EQ(Frame().nodes().size(), 3);

    // A move of the origin, once a step in flight, allocates nothing.
    const std::uint64_t before = AllocationCount();
    Frame().SetFixedOrigin(kEarth.GeodeticToEcef(10, 20));
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(FloatingOrigin, TurnsAngularButNotLinearVelocity) {
    Frame().SetFixedOrigin(kEarth.GeodeticToEcef(0, 0));
    RigidBody& body = SceneObject::Create("body").Add<RigidBody>();
    body.Object().Add<FixedPositionNode>();
    body.SetVelocity(kUp);
    body.SetAngularVelocity(kUp);
    // At longitude 0 scene up is the earth's +z; at longitude 90 that same direction points west,
    // which is -kRight. The angular velocity is turned accordingly, while the linear velocity
    // keeps its scene components and still reads kUp.
    Frame().SetFixedOrigin(kEarth.GeodeticToEcef(90, 0));
    EXPECT_TRUE(Near(body.Velocity(), kUp));
    EXPECT_TRUE(Near(body.AngularVelocity(), -kRight));
}

}  // namespace
}  // namespace qlor
