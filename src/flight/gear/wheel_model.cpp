/*
 * Turns the ground distance and the mount's motion into spring force, tyre force and wheel spin.
 * `Step` either compresses the spring and rolls the tyre or lets the wheel hang, then places the
 * wheel and applies drive and brake torque. Compression and rpm carry over between steps: the
 * first gives the damping its speed, the second the forward slip.
 */
#include "flight/gear/wheel_model.h"

#include <algorithm>
#include <cmath>

#include "flight/constants.h"
#include "flight/gear/friction_curve.h"

namespace qlor {
namespace {

constexpr float kRpmToRadiansPerSecond = 2 * kPi / 60;

const FrictionCurve kForwardFriction({1.5f, 1.5f, 1, -1});
const FrictionCurve kSidewayFriction({0.714f, 1.4f, 1, -0.2f});

/// The force against the slip.
float Grip(const FrictionCurve& curve, float slip, float load, float limit) {
    const float grip = curve.GetFriction(slip) * load;
    // A limit of zero or less means no limit.
    return -std::copysign(limit > 0 ? std::min(grip, limit) : grip, slip);
}

}  // namespace

void WheelModel::Step(const Mount& mount, const std::optional<Ground>& ground, float deltaT) {
    rotationAngle = std::fmod(rotationAngle + rpm * kRpmToRadiansPerSecond * deltaT, 2 * kPi);
    contact = ground.has_value();
    if (ground) {
        Compress(*ground, deltaT);
        totalForce = ground->normal * force + RollOnGround(mount);
    } else {
        Hang();
    }
    mWheelPos = mount.position - mount.rotation * float3(0, mWheelDownTravel, 0);
    DriveAndBrake(deltaT);
}

void WheelModel::Compress(const Ground& ground, float deltaT) {
    const float travel = settings.suspensionTravel;
    const float previous = compression;
    // With 0.4 m of travel, a 0.5 m radius and ground at 0.7 m, the compression is 0.2 m and the
    // progressive part 0.2 * sqrt(0.5) = 0.14 m. They agree at full travel, where the spring alone
    // bears `maxLoadKg`. `deltaT` must not be zero.
    compression = std::max(0.0f, travel + settings.radius - ground.distance);
    const float progressive = compression * std::sqrt(compression / travel);
    const float springRate = settings.maxLoadKg * Constants::Gravity / travel;
    force = springRate * (progressive + (compression - previous) / deltaT * settings.dampingFactor);
    mWheelDownTravel = travel - progressive;
}

// With the compression cleared, the next contact is damped from a fully extended spring. `force`
// keeps its last value, so it means something only in contact.
void WheelModel::Hang() {
    mWheelDownTravel = settings.suspensionTravel;
    mSidewaySlip = mForwardSlip = compression = 0;
    totalForce = float3(0);
}

/// Returns the tyre's force, and leaves the wheel turning with the ground. The brake thus acts through the slip that it
/// makes within one step.
float3 WheelModel::RollOnGround(const Mount& mount) {
    const float3 velocity = conjugate(mount.rotation) * mount.velocity;
    mSidewaySlip = 2 * velocity.x * settings.sidewaySlipCoef;
    // Needs the rpm from before this step; with the one set on the next line the slip would be
    // zero.
    mForwardSlip = 2 * settings.forwardSlipCoef * (velocity.z - rpm * kRpmToRadiansPerSecond * settings.radius);
    rpm = velocity.z / (kRpmToRadiansPerSecond * settings.radius);

    // On a fast rebound the damping can turn the force negative, and the tyre then has no grip.
    const float load = std::max(0.0f, force);
    const float3 grip(Grip(kSidewayFriction, mSidewaySlip, load, settings.maxSideForce), 0,
                      Grip(kForwardFriction, mForwardSlip, load, settings.maxForwardForce));
    // Both directions share one budget: 8 kN each under a load of 10 kN is 11.3 kN together, and
    // is cut to about 7.1 kN each.
    return mount.rotation *
           (ClampLength(grip, load) * float3(settings.sidewayFrictionCoef, 0, settings.forwardFrictionCoef));
}

void WheelModel::DriveAndBrake(float deltaT) {
    rpm += axisTorque / settings.radius / settings.mass * deltaT;
    // A wheel loses at least 1 rpm per second, so it runs down even without brakes. The loss is
    // capped at the remaining rpm, so braking cannot reverse the spin.
    const float braking = std::max(1.0f, axisBrake / settings.radius / settings.mass) * deltaT;
    rpm -= std::copysign(std::min(std::abs(rpm), braking), rpm);
}

}  // namespace qlor
