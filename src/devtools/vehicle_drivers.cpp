/*
 * Drives vehicles by hand for trials: one component forces set values into an orbiter's input
 * record, the other turns key states into forces, steering, torque and braking on a four-wheeled
 * body. Both look up their target on their own object before they update, and write their controls
 * anew each frame, so that a released key or a changed field shows at the next update. The
 * acceleration is worked out apart from that, in the physics step.
 */
#include "devtools/vehicle_drivers.h"

#include "engine/headset/headset.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "flight/gear/universal_wheel.h"
#include "flight/orbiter_model.h"

namespace qlor {
namespace {

/// The "Horizontal" and "Vertical" axes, -1..1 with right and up positive.
float2 MovementAxes() {
    const Keyboard& keys = Headset::Get().Keys();
    return {keys.horizontal, keys.vertical};
}

}  // namespace

// InputChannelOverride
// ------------------------------------------------------------------------------------------------------------

void InputChannelOverride::OnCreate() { mModel = Object().Get<OrbiterModel>(); }

// Fields left at their defaults are written too: an untouched Roll holds the control at 0, and
// ActiveHydraulicsSystems holds 3.
void InputChannelOverride::OnUpdate() {
    InputChannels& channels = mModel->inputChannels;
    channels.Roll = Roll;
    channels.Pitch = Pitch;
    channels.Yaw = Yaw;
    channels.Rudder = Rudder;
    channels.Speedbrake = Speedbrake;
    channels.WheelbrakeLeft = WheelbrakeLeft;
    channels.WheelbrakeRight = WheelbrakeRight;
    channels.ArmGear = ArmGear;
    channels.DeployGear = DeployGear;
    channels.ArmChute = ArmChute;
    channels.DeployChute = DeployChute;
    channels.JettisonChute = JettisonChute;
    channels.ActiveHydraulicsSystems = ActiveHydraulicsSystems;
    if (AutoPilot) channels.AutoPilot = *AutoPilot;
}

// ForcesController
// ------------------------------------------------------------------------------------------------------------

ForcesController::ForcesController(const Setup& setup)
    : frontLeftWheel(setup.frontLeftWheel),
      frontRightWheel(setup.frontRightWheel),
      rearLeftWheel(setup.rearLeftWheel),
      rearRightWheel(setup.rearRightWheel) {}

void ForcesController::OnStart() { rb = Object().Get<RigidBody>(); }

// The old velocity must be saved before the new one replaces it. Going from 0 to 0.2 m/s in a step
// of 0.02 s gives 10 m/s² and a GForce of 1.02. Both velocities start at zero, so the first step
// measures from rest.
void ForcesController::OnFixedStep() {
    lastV = currV;
    currV = rb->Velocity();
    acc = (currV - lastV) / Time::FixedStep();
    GForce = glm::length(acc) / kStandardGravity;
}

void ForcesController::OnUpdate() {
    Push();
    const float2 axes = MovementAxes();
    Steer(axes.x);
    DriveAndBrake(axes.y);
}

// Each held key adds its own force, so opposite keys cancel.
void ForcesController::Push() {
    const Keyboard& keys = Headset::Get().Keys();
    if (keys.IsHeld(Key::O)) rb->SetVelocity(float3(0));
    const SceneObject& object = Object();
    if (keys.IsHeld(Key::H)) rb->AddForce(-force * object.Right());
    if (keys.IsHeld(Key::K)) rb->AddForce(force * object.Right());
    if (keys.IsHeld(Key::U)) rb->AddForce(force * object.Forward());
    if (keys.IsHeld(Key::J)) rb->AddForce(-force * object.Forward());
}

// An odd power keeps the sign of the input. Half input gives 0.125 * 32 = 4 degrees.
void ForcesController::Steer(float horizontal) {
    const float angle = horizontal * horizontal * horizontal * steerAngle;
    frontLeftWheel->Object().SetLocalEulerAngles({0, angle, 0});
    frontRightWheel->Object().SetLocalEulerAngles({0, angle, 0});
}

// The two clamps split one axis, so pulling back brakes without torque and pushing forward drives
// without brake: -0.4 gives a brake of 10,000, and 0.5 gives a torque of 15,000. At 0 both are
// cleared.
void ForcesController::DriveAndBrake(float vertical) {
    const float brake = std::clamp(-vertical, 0.0f, 1.0f) * brakeForce;
    for (UniversalWheel* wheel : {&*frontLeftWheel, &*frontRightWheel, &*rearLeftWheel, &*rearRightWheel}) {
        wheel->axisBrake = brake;
    }
    const float torque = std::clamp(vertical, 0.0f, 1.0f) * maxTorque;
    rearLeftWheel->axisTorque = torque;
    rearRightWheel->axisTorque = torque;
}

}  // namespace qlor
