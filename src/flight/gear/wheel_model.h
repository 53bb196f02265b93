#pragma once

#include <optional>

#include "engine/math/math.h"

namespace qlor {

struct WheelSettings {
    float mass = 15;                ///< kg; the brake's effect goes with step length over this
    float radius = 0.35f;           ///< m
    float suspensionTravel = 0.2f;  ///< m
    float maxLoadKg = 4000;         ///< the load that uses up the travel
    float dampingFactor = 0.05f;    ///< s
    float forwardFrictionCoef = 1;
    float forwardSlipCoef = 1;
    float sidewayFrictionCoef = 1;
    float sidewaySlipCoef = 1;
    float maxSideForce = 0;  ///< N; 0 for no limit
    float maxForwardForce = 0;
};

/// A progressive spring with damping, a tyre and a brake. SI units, scene axes.
class WheelModel {
public:
    /// Where the wheel's centre would be at full compression, and how that point moves.
    struct Mount {
        float3 position{0};
        quaternion rotation = kNoRotation;
        float3 velocity{0};
    };

    /// The ground within the tyre's reach.
    struct Ground {
        float distance = 0;  ///< from the mount, along its down axis
        float3 normal{0, 1, 0};
    };

    /// Advances by `deltaT` seconds. Afterwards `totalForce` is to be applied at `WheelPos()`.
    void Step(const Mount& mount, const std::optional<Ground>& ground, float deltaT);

    bool HasContact() const { return contact; }
    float3 WheelPos() const { return mWheelPos; }
    /// How far the wheel now hangs below its mount.
    float SuspensionTravel() const { return mWheelDownTravel; }
    float SidewaySlip() const { return mSidewaySlip; }
    float ForwardSlip() const { return mForwardSlip; }

    WheelSettings settings;
    float axisTorque = 0;  ///< drive
    float axisBrake = 0;

    bool contact = false;
    float compression = 0;  ///< m
    float force = 0;        ///< the spring's, along the ground's normal; negative while it extends fast
    float3 totalForce{0};   ///< spring and tyre
    float rpm = 0;
    float rotationAngle = 0;  ///< radians, within one turn

private:
    void Compress(const Ground& ground, float deltaT);
    void Hang();
    float3 RollOnGround(const Mount& mount);
    void DriveAndBrake(float deltaT);

    float3 mWheelPos{0};
    float mWheelDownTravel = 0;
    float mSidewaySlip = 0;
    float mForwardSlip = 0;
};

}  // namespace qlor
