/*
 * Orbits a camera rig around a pivot in external views, late in each frame. ReadInput moves the
 * angle and height, OnLateUpdate turns that movement into a coasting speed, and the same speed
 * drives the comfort vignette. The rig is then placed behind a smoothed direction of flight and
 * fitted to the ground below. The orbit state carries over from frame to frame, so the order of
 * these steps matters.
 */
#include "ui/camera/follower_cam_behaviour.h"

#include <cmath>

#include "app/settings/qlor_settings.h"
#include "engine/headset/headset.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "flight/orbiter_behaviour.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

/// Decay bases of the orbit's inertia, per second: it coasts while the stick is pressed in or the pad is touched.
constexpr float kCoasting = 0.1f;
// As a base per second, this leaves 1% of the speed after half a second, where kCoasting leaves
// about 32%.
constexpr float kStopping = 0.0001f;
constexpr float kThumbstickDeadZone = 0.1f;
constexpr float kTouchpadDeadZone = 0.2f;
// The on and off thresholds are compared with the squared turning speed per frame, so they stand
// for about 0.055 and 0.032. Between them the vignette holds its strength, which prevents flicker
// near a single limit.
constexpr float kVignetteOn = 0.003f, kVignetteOff = 0.001f, kVignetteMax = 0.95f;

/// Zero within `zone` of the centre, and rising from zero at its edge.
float DeadZone(float value, float zone) { return std::copysign(std::max(std::abs(value) - zone, 0.0f), value); }
float2 DeadZone(float2 value, float zone) { return {DeadZone(value.x, zone), DeadZone(value.y, zone)}; }

/// The larger in magnitude of a coasting speed and this frame's change; the smaller value on a tie.
float Carry(float coasting, float change) {
    // A coasting speed of 0.5 outlasts a change of 0.2 but gives way to 0.8. With -0.5 and 0.2 the
    // result is -0.5, so opposite input takes over only once it is the larger.
    const float high = std::max(coasting, change), low = std::min(coasting, change);
    return std::abs(high) > std::abs(low) ? high : low;
}

}  // namespace

void ComfortVignette::Enable(float amount) const {
    if (material) {
        material->SetFloat("_VignetteLeft", kLeft);
        material->SetFloat("_VignetteRight", kRight);
        material->SetFloat("_VignetteAmount", amount);
    }
    if (object) object->SetActive(true);
}

void ComfortVignette::Disable() const {
    if (object) object->SetActive(false);
}

FollowerCamBehaviour::FollowerCamBehaviour(Setup setup)
    : FollowerCameraRoot(setup.FollowerCameraRoot),
      FollowerPivot(setup.FollowerPivot),
      rayHitLayerMask(setup.rayHitLayerMask),
      mVignetteParts(std::move(setup.vignette)) {}

void FollowerCamBehaviour::OnCreate() { mBody = Handle<RigidBody>(Object().Find<RigidBody>()); }

void FollowerCamBehaviour::Reinitialize() {
    azimuthDeg = altitudeDeg = 0;
    mRotationSpeed = mPrevDelta = float2(0);
    mAzimuthDegStart = mAltitudeDegStart = 0;
    // A zero velocity makes the next external update take the body's velocity directly instead of
    // blending towards it.
    velocity = float3(0);
}

void FollowerCamBehaviour::OnDisable() {
    mVignetteParts.Disable();
    velocity = float3(0);
}

// Changes azimuthDeg and altitudeDeg directly and returns the decay base for this frame, which
// OnLateUpdate raises to the power of the frame time.
float FollowerCamBehaviour::ReadInput(float deltaT) {
    if (!mOrbiter) mOrbiter = Handle<OrbiterBehaviour>(Object().Find<OrbiterBehaviour>());
    const bool speedbrakeByHand =
        QlorSettings::Root().newFlight.approach.failures.speedbrake == QlorSettings::Speedbrake::MANUAL;
    if (speedbrakeByHand && mOrbiter && mOrbiter->stickGrabbed) {  // the thumbstick drives the speed brake
        mPrevDelta = mRotationSpeed = float2(0);
        return kStopping;
    }
    const Controller& controller = Headset::Get().ActiveController();
    if (controller.type == ControllerType::Hand) {
        const float2 stick = DeadZone(controller.thumbstick, kThumbstickDeadZone);
        // Deflection sets a rate: a fully pushed stick leaves 0.9 after the dead zone, which is 81
        // degrees a second.
        azimuthDeg += stick.x * deltaT * -90;
        altitudeDeg += stick.y * deltaT * -45;
        return controller.IsHeld(Button::Thumbstick) ? kCoasting : kStopping;
    }
    if (controller.type != ControllerType::Remote) return kStopping;
    const bool touched = controller.IsHeld(Button::TouchpadTouch);
    // A new touch becomes the origin of the drag, so putting the finger down somewhere else does
    // not make the camera jump.
    if (touched && !mTouch) {
        mTouchStart = controller.touchpad;
        mPrevDelta = float2(0);
        mAzimuthDegStart = azimuthDeg;
        mAltitudeDegStart = altitudeDeg;
    }
    mTouch = touched;
    if (!touched) return kStopping;
    const float2 drag = DeadZone(controller.touchpad - mTouchStart, kTouchpadDeadZone);
    // The drag is measured from the start of the touch, so only its growth since the last frame is
    // added. Going from 0.1 to 0.3 turns the orbit by -1.6 degrees.
    azimuthDeg += (drag.x - mPrevDelta.x) * -8;
    altitudeDeg += (drag.y - mPrevDelta.y) * -4;
    mPrevDelta = drag;
    return kCoasting;
}

void FollowerCamBehaviour::UpdateVignette(float deltaT) {
    if (QlorSettings::Root().settings.comfortLevel != QlorSettings::ComfortRating::COMFORTABLE) {
        mVignette = 0;
        mVignetteParts.Disable();
        return;
    }
    const float turning = glm::dot(mRotationSpeed, mRotationSpeed);
    if (turning > kVignetteOn) {
        // It reaches full strength in about a tenth of a second and takes over 0.6 seconds to
        // fade.
        mVignette = std::min(mVignette + 10 * deltaT, kVignetteMax);
    } else if (turning < kVignetteOff) {
        mVignette = std::max(mVignette - 1.5f * deltaT, 0.0f);
    }
    if (mVignette > 0) {
        mVignetteParts.Enable(mVignette);
    } else {
        mVignetteParts.Disable();
    }
}

float FollowerCamBehaviour::RigAngle() const {
    float3 heading = Object().Forward();
    const float speed = glm::length(velocity);
    // The heading leans from the nose towards the direction of flight as speed rises: half way at
    // 5, entirely from 10 on. The test also keeps the division away from a speed near zero.
    if (speed > 1) heading = glm::mix(heading, velocity / speed, std::min(0.1f * speed, 1.0f));
    return std::atan2(-heading.x, heading.z) + azimuthDeg * 0.017453292f;
}

void FollowerCamBehaviour::OnLateUpdate() {
    if (CameraSwitcher::INSTANCE()->ActiveCameraIsInternal()) {
        velocity = float3(0);
        mVignetteParts.Disable();
        return;
    }
    const float deltaT = Time::RealDelta();
    const float a0 = azimuthDeg, h0 = altitudeDeg;
    // Raising the base to the frame time makes the coasting fade at the same rate whatever the
    // frame rate.
    const float decay = std::pow(ReadInput(deltaT), deltaT);
    mRotationSpeed = {Carry(mRotationSpeed.x * decay, azimuthDeg - a0),
                      Carry(mRotationSpeed.y * decay, altitudeDeg - h0)};
    UpdateVignette(deltaT);
    // The angle restarts from its value before input, because mRotationSpeed already covers this
    // frame's change; adding to the current angle would count it twice.
    azimuthDeg = a0 + mRotationSpeed.x;
    // Despite its name, altitudeDeg is a height added to the rig's y, not an angle.
    altitudeDeg = std::clamp(h0 + mRotationSpeed.y, -kMaxHeight, kMaxHeight);

    const float3 bodyVelocity = mBody ? mBody->Velocity() : float3(0);
    // A velocity near zero is seeded from the body; otherwise each frame moves a tenth of the way,
    // so 100 towards 110 gives 101.
    velocity = glm::dot(velocity, velocity) < 1e-10f ? bodyVelocity : 0.9f * velocity + 0.1f * bodyVelocity;

    const float angle = RigAngle();
    // At angle 0 the rig stands on the negative z side, behind a vehicle heading along positive z.
    const float3 orbit = FollowerPivot->Position() + distance * float3(std::sin(angle), 0, -std::cos(angle));
    float3 rig = orbit + float3(0, altitudeDeg, 0);
    const auto hit =
        PhysicsWorld::Get().Raycast({rig + float3(0, kRayLift, 0), float3(0, -1, 0)}, kRayLength, rayHitLayerMask);
    if (hit) {
        // The ray starts kRayLift above the rig, so the ground lies at rig.y + kRayLift -
        // distance, and the rig ends kClearance above it.
        rig.y += kRayLift - (hit->distance - kClearance);
        // The corrected height is stored so that the next frame continues from where the rig
        // really is.
        altitudeDeg = rig.y - orbit.y;
    }
    FollowerCameraRoot->SetPosition(rig);
    FollowerCameraRoot->SetLocalEulerAngles({0, -angle * 57.29578f, 0});
}

// Aims from the vehicle at a point 5000 along the runway's z axis, turned by `azimuth`, and places
// the rig `distance` behind. `altitude` raises the rig without tilting the view. The orbit's own
// angles stay as they were, so the next OnLateUpdate in an external view positions the rig afresh.
void FollowerCamBehaviour::LockOnRunway(const SceneObject& runway, float azimuth, float altitude) {
    const float3 from = Object().Position();
    const float3 toward = glm::normalize(runway.PointToScene({0, 0, 5000}) - from);
    const float3 forward = FromEuler(0, -azimuth, 0) * toward;
    FollowerCameraRoot->SetPosition(from - forward * distance + float3(0, altitude, 0));
    FollowerCameraRoot->SetRotation(LookRotation(forward, kUp));
}

}  // namespace qlor
