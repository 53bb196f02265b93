/*
 * Turns stick, rudder and speed brake commands into the angles of the wing sections.
 * `Actuators::Move` mixes the commands and advances the drives, `Publish` writes the resulting
 * angles to the output channels, and `ControlSurfaces::SetDeflections` hands those to the
 * sections. Each `Aerosurface` picks its sections by name once, at construction, and keeps
 * pointers to them.
 */
#include "flight/control/actuators.h"

#include <algorithm>

#include "flight/aero/wing_section.h"

namespace qlor {
namespace {

constexpr float kElevonDegreesPerPitch = 35;
constexpr float kElevonDegreesPerRoll = 10;

/// The pitch command that cancels the speed brake's pitching moment, for each percent of its travel.
constexpr std::array<float, 101> speedbrakePitchCorrection = {
    0.095925f,  0.095917f,  0.095887f,  0.095831f,  0.095748f,  0.095635f,  0.095493f,  0.095318f,  0.095112f,
    0.094872f,  0.094599f,  0.094290f,  0.093947f,  0.093567f,  0.093152f,  0.092700f,  0.092211f,  0.091687f,
    0.091125f,  0.090524f,  0.089887f,  0.089211f,  0.088499f,  0.087748f,  0.086959f,  0.086132f,  0.085269f,
    0.084366f,  0.083426f,  0.082449f,  0.081434f,  0.080380f,  0.079167f,  0.078166f,  0.077002f,  0.075803f,
    0.074567f,  0.073296f,  0.071988f,  0.070645f,  0.069269f,  0.067855f,  0.066404f,  0.064916f,  0.063388f,
    0.061805f,  0.060197f,  0.058561f,  0.056868f,  0.055164f,  0.053387f,  0.051606f,  0.049754f,  0.047888f,
    0.045969f,  0.044022f,  0.042036f,  0.040005f,  0.037955f,  0.035842f,  0.033723f,  0.031533f,  0.029335f,
    0.027079f,  0.024803f,  0.022484f,  0.020129f,  0.017747f,  0.015316f,  0.012872f,  0.010367f,  0.007854f,
    0.005281f,  0.002695f,  0.000063f,  -0.002594f, -0.005283f, -0.008010f, -0.010757f, -0.013551f, -0.016356f,
    -0.019216f, -0.022086f, -0.024999f, -0.027932f, -0.030897f, -0.033892f, -0.036909f, -0.039961f, -0.043028f,
    -0.046136f, -0.049256f, -0.052413f, -0.055586f, -0.058788f, -0.062011f, -0.065256f, -0.068527f, -0.071816f,
    -0.075130f, -0.078459f,
};

float PitchCorrection(const Actuator& speedBrake) {
    // The clamp keeps the index within the table's 0 to 100, and the cast rounds down. The initial
    // 25 of 49.3 degrees is 50.7 percent, so entry 50, 0.053387, is used, which is about 1.9
    // degrees of elevon.
    const float percent = std::min(100.0f, std::max(0.0f, speedBrake.RelativeValue() * 100));
    return speedbrakePitchCorrection[static_cast<size_t>(percent)];
}

}  // namespace

void Actuators::Move(const InputChannels& commands, int activeHydraulicsSystems, SpeedbrakeJam jam, float deltaT) {
    // The correction follows the brake's actual position, not its command, and reads it before
    // this step moves the brake.
    const float elevator = (PitchCorrection(speedBrake) + commands.Pitch) * kElevonDegreesPerPitch;
    const float aileron = commands.Roll * kElevonDegreesPerRoll;
    // Roll drives the elevons apart: a roll command of 0.5 adds 5 degrees on the left and takes 5
    // off on the right. Each drive then cuts its own sum to its travel, so near a stop the two
    // sides can move unequally.
    leftElevon.Move(elevator + aileron, activeHydraulicsSystems, deltaT);
    rightElevon.Move(elevator - aileron, activeHydraulicsSystems, deltaT);
    rudder.Move(commands.Rudder * rudder.max, activeHydraulicsSystems, deltaT);
    speedBrake.Move(commands.Speedbrake * speedBrake.max, activeHydraulicsSystems, deltaT);
    // This must follow the brake's `Move` so that the jam wins over the command. It applies even
    // without hydraulics.
    if (jam != SpeedbrakeJam::None) speedBrake.Override(jam == SpeedbrakeJam::Open ? speedBrake.max : speedBrake.min);
    noseWheel.Move(commands.NoseWheelSteering, activeHydraulicsSystems, deltaT);
}

void Actuators::Publish(OutputChannels& output) const {
    output.LeftElevonDeflection = leftElevon.value;
    output.RightElevonDeflection = rightElevon.value;
    // The rudder turns both panels the same way and the speed brake splits them. With the rudder
    // at 10 and the brake at 25, the left gets 15 and the right -35.
    output.LeftRudderDeflection = speedBrake.value - rudder.value;
    output.RightRudderDeflection = -rudder.value - speedBrake.value;
}

Aerosurface::Aerosurface(std::string_view name, std::span<WingSection> wingSections) {
    // Iterates by reference because the address of the element itself is kept. A name that matches
    // no section gives a surface that moves nothing.
    for (WingSection& section : wingSections) {
        if (section.controlSurface == name) AddWingSection(section);
    }
}

void Aerosurface::SetDeflection(float degrees) {
    for (WingSection* section : mWingSections) section->SetDeflection(degrees);
}

ControlSurfaces::ControlSurfaces(std::span<WingSection> wingSections)
    : leftRudder("leftRudder", wingSections),
      rightRudder("rightRudder", wingSections),
      leftInnerElevon("leftInnerElevon", wingSections),
      leftOuterElevon("leftOuterElevon", wingSections),
      rightInnerElevon("rightInnerElevon", wingSections),
      rightOuterElevon("rightOuterElevon", wingSections) {}

void ControlSurfaces::SetDeflections(const OutputChannels& output) {
    leftRudder.SetDeflection(output.LeftRudderDeflection);
    rightRudder.SetDeflection(output.RightRudderDeflection);
    leftInnerElevon.SetDeflection(output.LeftElevonDeflection);
    leftOuterElevon.SetDeflection(output.LeftElevonDeflection);
    rightInnerElevon.SetDeflection(output.RightElevonDeflection);
    rightOuterElevon.SetDeflection(output.RightElevonDeflection);
}

}  // namespace qlor
