#pragma once

#include "flight/air/wind_parameters.h"
#include "flight/control/autopilot_configuration.h"
#include "flight/guidance/attitude_direction.h"
#include "flight/guidance/taem_phase.h"

namespace qlor {

/// Commands into the physics step. There are two: what the pilot asks for, and what the autopilot makes of that for
/// the actuators.
struct InputChannels {
    float Roll = 0;            ///< -1 to 1, positive to the right
    float Pitch = 0;           ///< -1 to 1, positive nose up
    float Yaw = 0;             ///< -1 to 1, positive to the right; steers on the ground
    float Rudder = 0;          ///< -1 to 1, positive to the right
    float Speedbrake = 0.5f;   ///< 0 closed to 1 open
    float WheelbrakeLeft = 0;  ///< 0 to 1
    float WheelbrakeRight = 0;
    float NoseWheelSteering = 0;  ///< -1 to 1, positive to the right
    bool ArmGear = false;
    bool DeployGear = false;
    bool ArmChute = false;
    bool DeployChute = false;
    bool JettisonChute = false;
    int ActiveHydraulicsSystems = 3;  ///< 0 to 3
    AutoPilotConfiguration AutoPilot;
    WindParameters Wind;
};

/// What the physics step reports.
struct OutputChannels {
    /// Degrees, positive with the trailing edge up. The "left" elevon is the one that right roll raises, so it sits on
    /// the starboard wing.
    float LeftElevonDeflection = 0;
    float RightElevonDeflection = 0;
    /// Degrees, positive with the trailing edge to port. The two panels split to act as the speed brake.
    float LeftRudderDeflection = 0;
    float RightRudderDeflection = 0;
    AttitudeDirection Attitude;
    float AltitudeFt = 0;  ///< above the runway; by radar below 10,000 ft
    float EquivalentAirspeedKts = 0;
    float GlideslopeError = 0;  ///< ft, positive when high
    float HacRadiusError = 0;   ///< ft, positive when wide; 0 off the cone
    TAEM_PHASE TaemPhase = TAEM_PHASE::STURN;
};

}  // namespace qlor
