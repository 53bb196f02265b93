/*
 * Moves objects along with the head or with another object, and recentres the headset.
 * AddTrackedHead builds the pair that VRHead relies on: the eye takes the head's rotation, and
 * VRHead turns that into a position for the neck above it. OrientationFilter keeps no state of its
 * own, since each step starts from the pose that the last one wrote.
 */
#include "ui/camera/head_helpers.h"

#include "app/settings/data_binding.h"
#include "app/settings/qlor_settings.h"
#include "engine/headset/headset.h"
#include "engine/headset/tracked_pose.h"

namespace qlor {
namespace {

/// The share of a difference that is made up in one step: 0.01 for none, rising to 0.4.
float FilterGain(float filterK, float difference) { return 0.4f - 0.39f * std::exp(-2 * filterK * difference); }

// The absolute value of w picks the shorter way round, 0 to 180, because q and -q are the same
// rotation. A quarter turn has both parts at 0.707, which gives 2 × 45 = 90.
float DegreesApart(const quaternion& a, const quaternion& b) {
    const quaternion turn = glm::conjugate(a) * b;
    return 2 * std::atan2(glm::length(float3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

}  // namespace

void VRHead::OnUpdate() {
    if (Headset::Get().positionTracking) return;
    // With the head unturned the neck sits at mEyeOffset2. Turned half round, (0, 0.1, 0.1)
    // becomes (0, 0.1, -0.1), so z goes from 0.075 to -0.125.
    Object().SetLocalPosition(vrEye->LocalRotation() * mEyeOffset0 - mEyeOffset0 + mEyeOffset2);
}

void RecenterXRPosition::Recenter() { Headset::Get().Recenter(); }

void RecenterXRPosition::OnEnable() {
    DataBinding::INSTANCE()->AddActionListener(QlorSettings::GlobalActions::RECENTER,
                                               {this, &RecenterXRPosition::Recenter});
}

void RecenterXRPosition::OnDisable() {
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE())
        binding->RemoveActionListener(QlorSettings::GlobalActions::RECENTER, {this, &RecenterXRPosition::Recenter});
}

void RecenterXRPosition::OnStart() {
    if (recenterOnStart) Recenter();
}

void RecenterXRPosition::OnUpdate() {
    if (Headset::Get().Keys().WentDown(keyCode)) Recenter();
}

void OrientationFilter::OnFixedStep() {
    const Pose source{sourceTransform->LocalPosition(), sourceTransform->LocalRotation()};
    Pose own{Object().LocalPosition(), Object().LocalRotation()};

    const float turnGain = FilterGain(filterKRot, DegreesApart(own.rotation, source.rotation));
    own.rotation = Slerp(own.rotation, source.rotation, turnGain);
    // Each axis has its own gain, so a large movement along one does not let a tremor through on
    // the others.
    for (int axis = 0; axis < 3; ++axis) {
        const float error = source.position[axis] - own.position[axis];
        own.position[axis] += FilterGain(filterKPos, std::abs(error)) * error;
    }
    Object().SetLocalPose(own);
}

void TrackRotation::OnUpdate() { Object().SetRotation(TrackingObject->Rotation()); }

SceneObject& AddTrackedHead(SceneObject& parent, std::string name, const Placement& eye) {
    SceneObject& neck = parent.AddChild(name + " neck", {.layer = eye.layer});
    // `name` is moved from only here, after the neck's name has been made from it.
    SceneObject& camera = neck.AddChild(std::move(name), eye);
    camera.Add<TrackedPose>(TrackedPose::Source::Head);
    neck.Add<VRHead>(camera);
    return camera;
}

}  // namespace qlor
