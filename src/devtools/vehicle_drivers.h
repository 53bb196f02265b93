#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "flight/control/autopilot_configuration.h"

namespace qlor {

class OrbiterModel;
class RigidBody;
class UniversalWheel;

/// Holds the orbiter's controls where a developer puts them: every frame it copies its fields over the input record of
/// the OrbiterModel on its object, whatever the pilot or the autopilot wrote there. Nose-wheel steering and wind are
/// left alone, and so is the automation while `AutoPilot` is empty.
class InputChannelOverride : public Component {
public:
    /// After the pilot's controls are read, whatever the order in which the components were added.
    static constexpr int ExecutionOrder = 10;

    // Main controls; -1..1
    float Roll = 0;
    float Pitch = 0;
    float Yaw = 0;
    float Rudder = 0;
    // 0..1
    float Speedbrake = 0;
    float WheelbrakeLeft = 0;
    float WheelbrakeRight = 0;
    // Gear
    bool ArmGear = false;
    bool DeployGear = false;
    // Chute
    bool ArmChute = false;
    bool DeployChute = false;
    bool JettisonChute = false;
    // Hydraulics; 0..3
    int ActiveHydraulicsSystems = 3;
    // Autopilot
    std::optional<AutoPilotConfiguration> AutoPilot;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Handle<OrbiterModel> mModel;
};

/// Drives a rigid body on four UniversalWheels from the keyboard, for trying out wheels and ground. Each frame: O stops
/// the body; H and K push it left and right, U and J forward and back, with `force`; the "Horizontal" axis steers the
/// front wheels, cubed so that small inputs steer finely; the "Vertical" axis drives the rear wheels forward and brakes
/// all four when pulled back. Each physics step it measures the body's acceleration.
class ForcesController : public Component {
public:
    struct Setup {
        Handle<UniversalWheel> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    };

    explicit ForcesController(const Setup& setup);

    /// The object's own, found before the first frame.
    Handle<RigidBody> rb;
    /// m/s², and the velocities it came from, m/s; scene axes.
    float3 acc{0}, lastV{0}, currV{0};
    Handle<UniversalWheel> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    float steerAngle = 32;  ///< degrees, at full input
    float maxTorque = 30'000;
    float brakeForce = 25'000;
    float handBrakeForce = 30'000;  ///< There is no hand brake; kept with the others.
    float force = 10'000;           ///< N
    /// The acceleration in units of standard gravity.
    float GForce = 0;

    static constexpr float kStandardGravity = 9.806f;  // m/s²

private:
    void OnStart() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void Push();
    void Steer(float horizontal);
    void DriveAndBrake(float vertical);
};

}  // namespace qlor
