/*
 * Finds the ground under a wheel with a ray, lets the wheel model turn the distance into a force,
 * and pushes the rigid body with it. Each step stores the mount's pose and the hit; altitude
 * queries start from that stored pose, so they do not follow a mount that has moved since. The
 * same two child objects are posed either by a step or from a replay frame.
 */
#include "flight/gear/universal_wheel.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "flight/replay/replay_frame.h"

namespace qlor {
namespace {

/// Rays start this far up, so that a wheel that has been driven under the ground still finds it.
constexpr float kRayHeadroom = 5;

}  // namespace

UniversalWheel::UniversalWheel(const Setup& setup)
    : collisionMask(setup.collisionMask),
      rigidBody(setup.rigidBody),
      suspension(setup.suspension),
      visualWheel(setup.visualWheel) {
    settings = setup.settings;
}

void UniversalWheel::Simulate(float deltaT) {
    mMount = Object().ScenePose();
    // The reach is the full travel plus the tyre, so a hit means contact and anything beyond it
    // leaves the wheel hanging.
    mHit = Probe(mMount.position, mMount.rotation * kUp, settings.radius + settings.suspensionTravel);
    Step({mMount.position, mMount.rotation, rigidBody->PointVelocity(mMount.position)},
         mHit ? std::optional(Ground{mHit->distance, mHit->normal}) : std::nullopt, deltaT);
    if (contact) rigidBody->AddForceAtPoint(totalForce, WheelPos());

    if (!visualWheel) return;
    suspension->SetLocalPosition({0, -SuspensionTravel(), 0});
    visualWheel->SetLocalRotation(AngleAxis(rotationAngle * kRadToDeg, kRight));
}

float UniversalWheel::GetAltitudeAboveGround() const {
    const auto hit = Probe(mMount * float3(0, -settings.suspensionTravel, 0), kUp, kNoGround);
    return hit ? hit->distance - settings.radius : kNoGround;
}

std::optional<RayHit> UniversalWheel::Probe(float3 from, float3 up, float reach) const {
    auto hit = PhysicsWorld::Get().Raycast({from + up * kRayHeadroom, -up}, reach + kRayHeadroom, collisionMask);
    // Measured from `from` again: ground 0.3 m above it gives -0.3, which the model reads as
    // deeper compression.
    if (hit) hit->distance -= kRayHeadroom;
    return hit;
}

WheelConfiguration UniversalWheel::ReplayData(float deployment) const {
    return {deployment, suspension->LocalPosition(), visualWheel->LocalRotation(), compression};
}

void UniversalWheel::ShowReplayData(const WheelConfiguration& wheel) {
    suspension->SetLocalPosition(wheel.position);
    visualWheel->SetLocalRotation(wheel.rotation);
}

}  // namespace qlor
