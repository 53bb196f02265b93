/*
 * Runs small scenes against a simulated headset to check the components that move, turn or
 * recentre the player's view. Each test sets a pose, either on the headset with Look or on a
 * source object's transform, runs frames so that the components act, and then reads the resulting
 * transforms back. The headset is one shared object, so a pose or tracking flag set in one step
 * stays in force for the following frames until it is set again. Expected values come from the
 * geometry or from the filter's formula.
 */
#include "ui/camera/head_helpers.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headset/seated_player.h"
#include "engine/headset/simulated_headset.h"
#include "support/settings_test.h"
#include "ui/camera/vr_camera_reorient_trigger.h"

namespace qlor {
namespace {

class HeadHelpersTest : public SettingsTest {
protected:
    static SimulatedHeadset& Headset() { return SimulatedHeadset::Get(); }
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the factor 2. The absolute value is taken because q and -q are the same rotation, and the
    // cap at 1 keeps a rounding excess from turning acos into NaN.
    static float DegreesApart(const quaternion& a, const quaternion& b) {
        return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * kRadToDeg;
    }
};

TEST_F(HeadHelpersTest, OrientationFilterBarelyFollowsATremorAndQuicklyAMovement) {
    // The share made up in a step is 0.4 - 0.39 exp(-2 k d), for a difference d and a gain k per metre.
    const struct {
        float perMetre, offset, firstStep;
    } cases[] = {{1, 1, 0.34722f}, {1, -1, -0.34722f}, {1, 0.01f, 0.000177f}, {10, 0.5f, 0.199991f}};
    // At gain 1 an offset of 0.01 gives a share of 0.4 - 0.39 * 0.9802 = 0.0177, so the step is
    // 0.000177. At gain 10 an offset of 0.5 gives all but 0.4, so the step is 0.199991.
    for (const auto& [perMetre, offset, firstStep] : cases) {
        Handle<SceneObject> source = SceneObject::Create("Source", {.position = {0, offset, 0}});
        Handle<SceneObject> own = SceneObject::Create("Filtered");
        own->Add<OrientationFilter>(source, 0.1f, perMetre);
        RunFrames(1);
        EXPECT_NEAR(own->LocalPosition().y, firstStep, 2e-6f) << "offset " << offset << " at " << perMetre;
        EXPECT_EQ(own->LocalPosition().x, 0);
        source->Destroy();
        own->Destroy();
    }
}

TEST_F(HeadHelpersTest, OrientationFilterTurnsByTheGainOfTheAngleApart) {
    Handle<SceneObject> source = SceneObject::Create("Source", {.rotation = FromEuler(0, 90, 0)});
    Handle<SceneObject> own = SceneObject::Create("Filtered");
    own->Add<OrientationFilter>(source, 0.1f, 1.0f);
    RunFrames(1);
    // At 90 degrees the gain has all but reached 0.4.
    EXPECT_NEAR(DegreesApart(own->LocalRotation(), source->LocalRotation()), 54, 0.01f);
    // The share falls towards 0.01 as the angle closes, so the last part of the way takes many
    // frames.
    RunFrames(200);
    EXPECT_LT(DegreesApart(own->LocalRotation(), source->LocalRotation()), 0.05f);
}

TEST_F(HeadHelpersTest, TheNeckMovesTheEyeOnlyWithoutPositionTracking) {
    SceneObject& eye = AddTrackedHead(SceneObject::Create("Tracking space"), "Eye");
    SceneObject& neck = *eye.Parent();
    ASSERT_TRUE(neck.Find<VRHead>());
    Headset().positionTracking = false;
    RunFrames(2);
    EXPECT_TRUE(Near(neck.LocalPosition(), {0, -0.02f, 0.075f}, 1e-6f));  // level: the fixed offset alone
    // In y and z the eye goes from (0.1, 0.1) off the neck to (-0.1, 0.1). That change of -0.2 in
    // y joins the fixed -0.02, and z stays as it was.
    Headset().Look(0, -90);
    RunFrames(1);
    // Looking straight down swings the eye, 10 cm up and ahead of the neck, to 10 cm ahead and below it.
    EXPECT_TRUE(Near(neck.LocalPosition(), {0, -0.22f, 0.075f}, 1e-5f)) << Format("{0}", neck.LocalPosition());
    EXPECT_LT(DegreesApart(eye.LocalRotation(), HeadRotation(0, -90)), 1e-3f);

    // With position tracking back on, the neck keeps the offset of its last untracked frame,
    // although the head is level again.
    Headset().positionTracking = true;
    Headset().Look(0, 0);
    RunFrames(1);
    EXPECT_TRUE(Near(neck.LocalPosition(), {0, -0.22f, 0.075f}, 1e-5f));
}

TEST_F(HeadHelpersTest, TheKeyAndTheRecentreActionFaceTheViewWhereTheHeadLooks) {
    SceneObject::Create("Tracking").Add<RecenterXRPosition>(Key::Home, false);
    // The x of the forward direction is the sine of the yaw: 0.5 at 30 degrees, 0 once recentred.
    const auto yaw = [] { return (Headset().Head().rotation * kForward).x; };
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"key", [] { Headset().Press(Key::Home); }},
        {"action", [] { Binding().FireActionPerformed(QlorSettings::GlobalActions::RECENTER); }}};
    for (const auto& [name, recentre] : ways) {
        Headset().Look(30, 0);
        RunFrames(3);
        // Without this check the second way could start from a view the first one had left
        // centred, and pass without doing anything.
        ASSERT_NEAR(yaw(), 0.5f, 1e-5f) << name;
        recentre();
        RunFrames(2);
        EXPECT_NEAR(yaw(), 0, 1e-6f) << name;
    }
}

TEST_F(HeadHelpersTest, RecentresBeforeTheFirstFrameOnlyWhenAsked) {
    for (const bool onStart : {false, true}) {
        Headset().Look(30, 0);
        Handle<SceneObject> tracking = SceneObject::Create("Tracking");
        tracking->Add<RecenterXRPosition>(Key::Home, onStart);
        RunFrames(2);
        EXPECT_NEAR((Headset().Head().rotation * kForward).x, onStart ? 0 : 0.5f, 1e-5f) << onStart;
        tracking->Destroy();
    }
}

TEST_F(HeadHelpersTest, TrackRotationCopiesTheRotationInTheScene) {
    SceneObject& tracked = SceneObject::Create("Tracked", {.rotation = FromEuler(10, 20, 30)});
    // The parent's 45 degrees tell a copy in the scene from a copy of the local rotation, which
    // would end up 45 degrees off.
    SceneObject& follower = SceneObject::Create("Turned", {.rotation = FromEuler(0, 45, 0)}).AddChild("Follower");
    follower.Add<TrackRotation>(tracked);
    RunFrames(1);
    EXPECT_LT(DegreesApart(follower.Rotation(), tracked.Rotation()), 1e-3f);
}

TEST_F(HeadHelpersTest, ReorientsAfterEachThreeSecondsOfLookingSteadilyAway) {
    // Yaw and pitch of the head, and the menu's azimuth.
    const struct {
        float yaw, pitch, focus;
        int events;
    } cases[] = {{60, 0, 0, 3}, {-60, 0, 0, 3}, {0, 0, -45, 0}, {30, 0, 0, 0}, {60, -50, 0, 0}};
    // Sixty degrees from the focus with a level head is enough, and 9.5 s hold three whole spans
    // of 3 s. Neither 45 nor 30 degrees is enough, nor is 60 when the head is also pitched by 50.
    for (const auto& [yaw, pitch, focus, events] : cases) {
        SceneObject& head = SceneObject::Create("Head", {.rotation = FromEuler(-pitch, yaw, 0)});
        auto& trigger = head.Add<VrCameraReorientTrigger>();
        trigger.averageAzimuth = yaw;
        trigger.focusAzimuth = focus;
        std::vector<float> heard;
        trigger.TriggerReorientation.Add([&](VrCameraReorientTrigger&, float angle) { heard.push_back(angle); });
        RunSeconds(9.5);
        ASSERT_EQ(heard.size(), events) << yaw << " " << pitch;
        for (const float angle : heard) EXPECT_NEAR(angle, yaw, 1e-3f);
        // The handler holds a reference to `heard`, so the head goes while the vector is still in
        // scope.
        head.Destroy();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace qlor
