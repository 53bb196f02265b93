#include "engine/physics/rigid_body.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

const Geoid& kEarth = Geoid::WGS84;

TEST(Geoid, ConvertsBothWaysToTheMillimetre) {
    EXPECT_TRUE(Near(kEarth.GeodeticToEcef(-90, 0), {6378137, 0, 0}));
    EXPECT_NEAR(kEarth.mercatorSize, 20037508.90038371, 1e-7);
    for (const double latitude : {-90.0, -33.0, 0.0, 28.6, 89.999, 90.0}) {
        for (const double height : {-1000.0, 0.0, 100.0, 1e7}) {
            const double3 point = kEarth.GeodeticToEcef(-80.7, latitude, height);
            const double3 geodetic = kEarth.EcefToGeodetic(point);
            EXPECT_TRUE(Near(kEarth.GeodeticToEcef(geodetic.x, geodetic.y, geodetic.z), point, 0.003)) << latitude;
            EXPECT_NEAR(kEarth.Altitude(point), std::abs(height), 0.001) << latitude;
            EXPECT_TRUE(Near(kEarth.ProjectToSurface(point), kEarth.GeodeticToEcef(-80.7, latitude), 0.001));
        }
    }
}

TEST(Geoid, LocalFrameIsEastUpNorthEverywhere) {
    const quaternion atZero = kEarth.LocalFrameRotationAt(kEarth.GeodeticToEcef(0, 0));
    EXPECT_TRUE(Near(atZero * kRight, {-1, 0, 0}));
    EXPECT_TRUE(Near(atZero * kUp, {0, 0, 1}));
    EXPECT_TRUE(Near(kEarth.LocalFrameRotationAt({0, -7e6, 0}) * kRight, kRight));
    EXPECT_EQ(kEarth.LocalFrameRotationAt(double3(0)), kNoRotation);
}

TEST(Mercator, RoundTrips) {
    double longitude = 0, latitude = 0;
    Mercator::MercatorToLongitudeLatitude(Mercator::LongitudeLatitudeToMercator(-106, 33), longitude, latitude);
    EXPECT_TRUE(Near(double2(longitude, latitude), {-106, 33}));
}

using FloatingOrigin = SettingsTest;

TEST_F(FloatingOrigin, SnapsLockedNodesBackAndCarriesTheOthers) {
    const double3 origin = kEarth.GeodeticToEcef(-80, 28);
    Frame().SetFixedOrigin(origin);
    SceneObject& locked = SceneObject::Create("locked");
    SceneObject& loose = SceneObject::Create("loose");
    locked.Add<FixedPositionNode>(GeodeticPosition{.latitude = 28 + 100 / 110819.0, .longitude = -80});
    loose.Add<FixedPositionNode>().SetFixedPosition(origin);
    EXPECT_TRUE(Near(locked.Position(), {0, 0, 100}, 0.01));

    for (SceneObject* object : {&locked, &loose}) object->SetPosition({5, 0, 0});
    Frame().SetFixedOrigin(kEarth.GeodeticToEcef(-80, 28, 10));
    EXPECT_TRUE(Near(locked.Position(), {0, -10, 100}, 0.01));
    EXPECT_TRUE(Near(loose.Position(), {5, -10, 0}, 0.01));

    locked.Destroy();
    RunFrames(1);
    EXPECT_EQ(Frame().nodes().size(), 1);
}

TEST_F(FloatingOrigin, TurnsAngularButNotLinearVelocity) {
    Frame().SetFixedOrigin(kEarth.GeodeticToEcef(0, 0));
    RigidBody& body = SceneObject::Create("body").Add<RigidBody>();
    body.Object().Add<FixedPositionNode>();
    body.SetVelocity(kUp);
    body.SetAngularVelocity(kUp);
    Frame().SetFixedOrigin(kEarth.GeodeticToEcef(90, 0));
    EXPECT_TRUE(Near(body.Velocity(), kUp));
    EXPECT_TRUE(Near(body.AngularVelocity(), -kRight));
}

}  // namespace
}  // namespace qlor
