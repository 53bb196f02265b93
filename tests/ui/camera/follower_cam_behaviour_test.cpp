/*
 * Drives the chase camera frame by frame with a simulated thumbstick and a rigid body, then reads
 * back the rig's position, the camera's angles and the vignette. The fixture selects the outside
 * view and the comfort level before the first frame, since the camera's behaviour depends on both.
 * Time passes through RunFrames alone, and 72 frames make one second.
 */
#include "ui/camera/follower_cam_behaviour.h"

#include <gtest/gtest.h>

#include "engine/headset/simulated_headset.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "support/settings_test.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using Comfort = QlorSettings::ComfortRating;
constexpr float kFrame = 1.0f / 72;

/// A vehicle at the origin facing +z with the chase camera on it, in a scene whose camera set starts on its outside
/// view.
class FollowerCamTest : public SettingsTest {
protected:
    FollowerCamTest() {
        SceneObject& views = SceneObject::Create("Cameras");
        switcher = views.Add<CameraSwitcher>(
            std::vector<CameraSwitcher::Cameras>{{.Name = "Chase"}, {.Name = "Cockpit", .isInternal = true}});
        switcher->SetActiveCameraIndex(CameraSwitcher::kChase);
        SceneObject& vehicle = SceneObject::Create("Vehicle");
        // Without gravity the body keeps the velocity a test gives it, so the expected positions
        // needn't allow for a fall.
        body = vehicle.Add<RigidBody>(RigidBody::Setup{.useGravity = false});
        rig = SceneObject::Create("Rig");
        vignette = SceneObject::Create("Vignette", {.active = false});
        material = MakeUnlitMaterial(kBlack);
        cam = vehicle.Add<FollowerCamBehaviour>(FollowerCamBehaviour::Setup{
            .FollowerCameraRoot = rig, .FollowerPivot = vehicle, .vignette = {vignette, material}});
        Settings().settings.comfortLevel = Comfort::COMFORTABLE;
        RunFrames(1);
    }

    static SimulatedHeadset& Headset() { return SimulatedHeadset::Get(); }
    float VignetteAmount() const { return material->GetFloat("_VignetteAmount"); }

    Handle<CameraSwitcher> switcher;
    Handle<RigidBody> body;
    Handle<SceneObject> rig, vignette;
    std::shared_ptr<Material> material;
    Handle<FollowerCamBehaviour> cam;
};

TEST_F(FollowerCamTest, StandsBehindTheVehicleAtRest) {
    RunFrames(2);
    EXPECT_NEAR(glm::distance(rig->Position(), float3(0, 0, -40)), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(rig->Forward(), float3(0, 0, 1)), 1, 1e-5f);
}

TEST_F(FollowerCamTest, FollowsTheDirectionOfTravelFromTenMetresASecond) {
    const struct {
        // Below 10 m/s the rig's direction blends from the vehicle's heading to its travel. At 5
        // m/s the weight is 0.5, halfway between +z and +x, which puts the rig at about (-28.3, 0,
        // -28.3); at 20 m/s travel alone counts.
        float speed;
        float3 rig;  ///< where the rig stands, for travel along +x
    } cases[] = {{5, 40.0f * glm::normalize(float3(-0.5f, 0, -0.5f))}, {20, {-40, 0, 0}}};
    for (const auto& [speed, expected] : cases) {
        // Starts each case afresh, so the second speed doesn't inherit the direction reached in
        // the first.
        cam->Reinitialize();
        body->SetVelocity({speed, 0, 0});
        RunFrames(1);
        EXPECT_NEAR(glm::distance(rig->Position() - body->Object().Position(), expected), 0, 0.05f) << speed;
    }
}

TEST_F(FollowerCamTest, TheThumbstickOrbitsWithADeadZoneAndCoastsAfterwards) {
    Headset().SetThumbstick({0.1f, -0.1f});
    RunFrames(10);
    EXPECT_EQ(cam->azimuthDeg, 0);
    EXPECT_EQ(cam->altitudeDeg, 0);

    Headset().SetThumbstick({1, 0});
    RunFrames(72);
    EXPECT_NEAR(cam->azimuthDeg, -81, 1e-3f);
    Headset().SetThumbstick({0, 0});
    const float before = cam->azimuthDeg;
    RunFrames(1);
    const float first = cam->azimuthDeg - before;
    RunFrames(1);
    const float second = cam->azimuthDeg - before - first;
    // The turn rate falls to 0.0001 of itself in a second, whatever the frame rate. For one frame
    // that is 0.0001^(1/72), about 0.88, so each coasting step is 0.88 of the one before.
    EXPECT_NEAR(second / first, std::pow(0.0001f, kFrame), 1e-4f);
}

TEST_F(FollowerCamTest, HeightStaysWithinFortyMetres) {
    Headset().SetThumbstick({0, -1});
    RunFrames(3 * 72);
    // Pulling the stick down raises the camera. altitudeDeg holds metres here: the rig's y comes
    // out as the same 40.
    EXPECT_EQ(cam->altitudeDeg, 40);
    EXPECT_NEAR(rig->Position().y, 40, 1e-3f);
}

TEST_F(FollowerCamTest, KeepsFiveMetresAboveTheGroundAndRemembersTheClimb) {
    // A block whose top lies 20 m above the rig's point.
    SceneObject::Create("Ground", {.position = {0, 10, -40}}).Add<BoxCollider>(float3(10, 20, 10));
    RunFrames(2);
    // The block is centred at y = 10 and 20 m high, so its top is at 20, and 5 m of clearance make
    // 25. The height is stored in altitudeDeg as well, so the next frame starts from 25 and not
    // from 0.
    EXPECT_NEAR(rig->Position().y, 25, 1e-3f);
    EXPECT_NEAR(cam->altitudeDeg, 25, 1e-3f);
}

TEST_F(FollowerCamTest, TheVignetteShowsWhileTurningOnlyForTheComfortable) {
    Headset().SetThumbstick({1, 0});
    RunFrames(72);
    EXPECT_TRUE(vignette->IsActive());
    EXPECT_FLOAT_EQ(VignetteAmount(), 0.95f);
    Headset().SetThumbstick({0, 0});
    // Two seconds let the coasting die away; the vignette goes with the turning, not with the
    // stick.
    RunFrames(2 * 72);
    EXPECT_FALSE(vignette->IsActive());

    Settings().settings.comfortLevel = Comfort::MODERATE;
    // The marker -1 would be overwritten if the camera still wrote the amount while the vignette
    // is hidden.
    material->SetFloat("_VignetteAmount", -1);
    Headset().SetThumbstick({1, 0});
    RunFrames(72);
    EXPECT_FALSE(vignette->IsActive());
    EXPECT_EQ(VignetteAmount(), -1);
}

TEST_F(FollowerCamTest, StandsStillInTheCockpitView) {
    switcher->SetActiveCameraIndex(CameraSwitcher::kCockpit);
    body->SetVelocity({0, 0, 50});
    Headset().SetThumbstick({1, 0});
    const float3 was = rig->Position();
    // In these 10 frames the vehicle travels about 6.9 m, so a rig that still followed it would
    // clearly have moved.
    RunFrames(10);
    EXPECT_EQ(cam->azimuthDeg, 0);
    EXPECT_EQ(rig->Position(), was);
    EXPECT_EQ(cam->velocity, float3(0));
}

}  // namespace
}  // namespace qlor
