/*
 * Blends two recorded moments into one, from the whole frame down through the vehicle to its
 * wheels and chute. ReplayFrame::Lerp is the entry point and passes the same t to the Lerp of each
 * part. Rotations are blended with Nlerp, other quantities linearly, and the heading gets a
 * treatment of its own.
 */
#include "flight/replay/replay_frame.h"

namespace qlor {
namespace {

/// The short way round, so that a course near north does not sweep the whole dial.
float LerpHeading(float a, float b, float t) { return Wrap360(a + Wrap180(b - a) * Clamp01(t)); }

}  // namespace

WheelConfiguration WheelConfiguration::Lerp(const WheelConfiguration& a, const WheelConfiguration& b, float t) {
    // Inside the struct a bare Lerp would find the static member, so the free function needs its
    // qualifier.
    return {.deployment = qlor::Lerp(a.deployment, b.deployment, t),
            .position = qlor::Lerp(a.position, b.position, t),
            .rotation = Nlerp(a.rotation, b.rotation, t),
            .compression = qlor::Lerp(a.compression, b.compression, t)};
}

ChuteConfiguration ChuteConfiguration::Lerp(const ChuteConfiguration& a, const ChuteConfiguration& b, float t) {
    return {.data = a.data + (b.data - a.data) * t,
            .position = qlor::Lerp(a.position, b.position, t),
            .rotation = Nlerp(a.rotation, b.rotation, t)};
}

// A field that is added to the struct but not listed here would have its default value in each
// blended frame.
VehicleConfiguration VehicleConfiguration::Lerp(const VehicleConfiguration& a, const VehicleConfiguration& b, float t) {
    using qlor::Lerp;
    // The using declaration hides the member of the same name, so a bare Lerp is the free function
    // here. The position is blended in double: near 6,000,000 a float moves in steps of 0.5, which
    // would make the vehicle jerk.
    return {.LeftElevonDeflection = Lerp(a.LeftElevonDeflection, b.LeftElevonDeflection, t),
            .RightElevonDeflection = Lerp(a.RightElevonDeflection, b.RightElevonDeflection, t),
            .LeftRudderDeflection = Lerp(a.LeftRudderDeflection, b.LeftRudderDeflection, t),
            .RightRudderDeflection = Lerp(a.RightRudderDeflection, b.RightRudderDeflection, t),
            .VehiclePosition = a.VehiclePosition + (b.VehiclePosition - a.VehiclePosition) * static_cast<double>(t),
            .VehicleRotation = Nlerp(a.VehicleRotation, b.VehicleRotation, t),
            .VehicleVelocity = Lerp(a.VehicleVelocity, b.VehicleVelocity, t),
            .Airspeed = Lerp(a.Airspeed, b.Airspeed, t),
            .VehicleAngularVelocity = Lerp(a.VehicleAngularVelocity, b.VehicleAngularVelocity, t),
            .LeftMainGear = WheelConfiguration::Lerp(a.LeftMainGear, b.LeftMainGear, t),
            .RightMainGear = WheelConfiguration::Lerp(a.RightMainGear, b.RightMainGear, t),
            .NoseGear = WheelConfiguration::Lerp(a.NoseGear, b.NoseGear, t),
            .NoseWheelRotation = Nlerp(a.NoseWheelRotation, b.NoseWheelRotation, t),
            .Chute = ChuteConfiguration::Lerp(a.Chute, b.Chute, t),
            .PPOVCameraRotation = Nlerp(a.PPOVCameraRotation, b.PPOVCameraRotation, t),
            .PPOVCameraOffset = Lerp(a.PPOVCameraOffset, b.PPOVCameraOffset, t)};
}

NavData NavData::Lerp(const NavData& a, const NavData& b, float t) {
    return {.position = qlor::Lerp(a.position, b.position, t), .keas = qlor::Lerp(a.keas, b.keas, t)};
}

ReplayFrame ReplayFrame::Lerp(const ReplayFrame& a, const ReplayFrame& b, float t) {
    // The audio and the particle actions are those of `a` for any t, even 1, so those of `b`
    // appear only once `b` is the first frame of a pair.
    ReplayFrame result{.time = qlor::Lerp(a.time, b.time, t),
                       .wind = qlor::Lerp(a.wind, b.wind, t),
                       .hudConfig = HudConfig::Lerp(a.hudConfig, b.hudConfig, t),
                       .pfdConfig = PrimaryFlightDisplay::Lerp(a.pfdConfig, b.pfdConfig, t),
                       .vehicleConfig = VehicleConfiguration::Lerp(a.vehicleConfig, b.vehicleConfig, t),
                       .audioFrame = a.audioFrame,
                       .particleActions = a.particleActions,
                       .wingtipData = WingtipData::Lerp(a.wingtipData, b.wingtipData, t),
                       .navData = NavData::Lerp(a.navData, b.navData, t)};
    // Replaces the heading that the display's own blend gave. From 350 to 10 at t = 0.25 the
    // difference wraps from -340 to 20 and the result is 355, where a plain blend would give 265.
    result.pfdConfig.Heading = LerpHeading(a.pfdConfig.Heading, b.pfdConfig.Heading, t);
    return result;
}

}  // namespace qlor
