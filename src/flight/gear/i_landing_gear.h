#pragma once

#include "engine/core/event.h"
#include "engine/math/math.h"

namespace qlor {

class SceneObject;

/// The gear and the drag chute, as the rest of the vehicle sees them.
class ILandingGear {
public:
    /// The air around the vehicle, in scene axes.
    struct Air {
        float3 airflowDirection{0};  ///< unit
        float dynamicPressure = 0;   ///< Pa
        float airspeed = 0;          ///< true, m/s
        float3 chuteWind{0};         ///< m/s; see `AirData::ComputeWind`
    };

    /// Newtons.
    struct Loads {
        float mainLeft, mainRight, nose;
    };

    /// Each may be asked for again and again. Deploying takes arming first, and jettisoning takes deploying.
    virtual void ArmGear() = 0;
    virtual void DeployGear() = 0;
    virtual void ArmChute() = 0;
    virtual void DeployChute() = 0;
    virtual void JettisonChute() = 0;

    /// Adds the forces of wheels, legs and chute for the coming `deltaT` seconds.
    virtual void Simulate(const Air& air, float deltaT) = 0;

    /// Weight on wheels, and on the nose gear: from their first contact to the end of the flight, bounces or not.
    virtual bool WOW() const = 0;
    virtual bool WONG() const = 0;
    virtual bool GearDeployed() const = 0;
    virtual bool GearDownAndLocked() const = 0;
    virtual bool ChuteDeployed() const = 0;
    virtual bool ChuteJettisoned() const = 0;

    /// The farthest any wheel on the ground has been from its own track, in metres.
    virtual float MaxDistanceToCenterline() const = 0;
    virtual Loads GetMaxGearLoad() const = 0;

    /// 0 to 1.
    virtual void SetWheelBrakes(float left, float right) = 0;
    /// -1 to 1, positive to the right.
    virtual void SetNosewheelSteering(float value) = 0;

    Handle<SceneObject> RunwayCenterline;  ///< the runway's centre, +z along the landing direction

    /// Each is raised at most once in a flight, from within `Simulate`.
    Event<> MainGearTouchdown;
    Event<> NoseGearTouchdown;
    Event<> WheelsStop;

protected:
    ~ILandingGear() = default;
};

}  // namespace qlor
