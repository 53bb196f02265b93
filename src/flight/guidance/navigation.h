#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/time/date_time.h"
#include "flight/guidance/attitude_direction.h"
#include "flight/guidance/guidance.h"

namespace qlor {

class MeshRenderer;

class SceneObject;
struct AirData;

/// What is to be flown, when and where.
struct FlightPlan {
    HAC hac = HAC::NominalLeft;
    float interceptAngle = 0;    ///< degrees to turn around the cone; 0 starts on the final approach
    bool shortApproach = false;  ///< for developers: starts on a shortened final
    DateTime startDateTime;      ///< UTC
    float latitude = 0;          ///< of the landing site, degrees
    float longitude = 0;
};

/// The navigation computer of one flight. It is told the vehicle's state every physics step, and runs guidance six
/// times a simulated second.
///
/// The navigation frame is the runway's, in *feet*: from its centre, x to the right, y up, z along the landing
/// direction. The floating origin moves the runway through the scene, so the frame is renewed every step.
class Navigation {
public:
    struct VehicleStart {
        Pose pose;  ///< in the scene
        float3 velocity{0};
    };

    /// Guidance adds its tracking errors to `scoreData`, which may be empty.
    Navigation(const FlightPlan& plan, const Pose& runway, std::shared_ptr<LandingData> scoreData = {});

    void UpdateNavReference(const Pose& runway);

    /// Draws this flight's corridor into `renderer`'s mesh: sub-mesh 0 the stations' outlines as lines, sub-mesh 1
    /// the touchdown zones. The mesh is in the runway's frame; its owner places the object at the runway first.
    void DrawGlideslope(MeshRenderer& renderer) const;
    static void DrawGlideslope(MeshRenderer& renderer, const HAC& hac, float interceptAngle, bool shortApproach);

    /// Where the vehicle starts: on the glideslope at its target speed, either on the centreline or 35 s before the
    /// cone. Puts guidance into the phase that goes with it.
    VehicleStart InitializeVehicle();

    /// One physics step. `navVelocity` is in runway axes but *metres per second*, as is the true `airspeed`.
    void Compute(float3 navPosition, float3 navVelocity, float airspeed, quaternion worldOrientation,
                 const AirData& airData);

    /// The air over the landing site, `seconds` into the flight and `altitude` metres above the ellipsoid.
    AirData AirDataAt(float seconds, float altitude) const;

    /// Turns a scene vector into runway axes and keeps its unit.
    float3 ToRunwayAxes(float3 vector) const { return TransformVector(mWorldToNav, vector * Constants::FeetToMeters); }

    qlor::AttitudeDirection AttitudeDirection;
    qlor::AttitudeDirection BiasedAttitudeDirection;  ///< what the instruments show; the bias is zero
    float3 mPosition{0};                              ///< ft, of the underside of the extended main wheels
    float3 mVelocity{0};                              ///< m/s
    float EquivalentAirspeedKnots = 0;
    float AltitudeFt = 0;  ///< `mPosition.y`, until the flight model replaces it with the radar's reading
    bool altitudeIsRadar = false;
    float mGlideslopeDelta = 0;  ///< ft above the glideslope at the last guidance run
    float mMachKeas = 0;         ///< Mach 1 in KEAS
    Guidance mGuidance;
    Glideslope mGlideslope;
    float4x4 mWorldToNav{1};
    float4x4 mNavToWorld{1};

    HAC mHAC;
    float mInterceptAngle;
    bool shortApproach;
    DateTime mStartDateTime;
    float mLatitude;
    float mLongitude;
    std::shared_ptr<LandingData> mScoreData;
    Handle<SceneObject> mAltitudeReference;  ///< the point of the vehicle that is navigated

private:
    struct StartPoint {
        float3 positionFt;
        float slope;
        float trueAirspeed;
    };

    StartPoint StartOnGlideslope(float2 groundFt, TAEM_PHASE phase);

    quaternion mRunwayRotation = kNoRotation;
    float mLastGuidanceUpdateTime = -1;
};

}  // namespace qlor
