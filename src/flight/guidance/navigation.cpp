/*
 * Converts between the scene in metres and the runway frame in feet, picks the starting state and
 * feeds guidance. UpdateNavReference builds both matrices from the runway's pose, and
 * InitializeVehicle places the vehicle with them, so the pose must be current by then.
 * InitializeVehicle and Compute share mGuidance: the first leaves it in the starting phase, the
 * second stores the state on every call but runs guidance only when its period has passed.
 */
#include "flight/guidance/navigation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "flight/air/atmosphere.h"
#include "flight/guidance/corridor.h"
#include "flight/qlor_time.h"

namespace qlor {
namespace {

using Constants::FeetToMeters;
using Constants::MetersToFeet;

constexpr float kGuidancePeriod = 1.0f / 6;  // s
constexpr float kFinalStartFt = -49750;
constexpr float kShortFinalStartFt = -25000;
constexpr float kSecondsBeforeHac = 35;
constexpr float kStartPitchAboveSlope = 5;  // degrees
constexpr float kMaxStartMach = 0.9f;

}  // namespace

Navigation::Navigation(const FlightPlan& plan, const Pose& runway, std::shared_ptr<LandingData> scoreData)
    : mHAC(plan.hac),
      mInterceptAngle(plan.interceptAngle),
      shortApproach(plan.shortApproach),
      mStartDateTime(plan.startDateTime),
      mLatitude(plan.latitude),
      mLongitude(plan.longitude),
      mScoreData(std::move(scoreData)) {
    UpdateNavReference(runway);
}

// The scale to feet acts before the translation. The inverse position must therefore be scaled to
// feet itself, while the way back adds the runway's position in plain metres.
void Navigation::UpdateNavReference(const Pose& runway) {
    const Pose inverse = runway.Inverse();
    mRunwayRotation = runway.rotation;
    mWorldToNav = ComposeMatrix(inverse.position * MetersToFeet, inverse.rotation, float3(MetersToFeet));
    mNavToWorld = ComposeMatrix(runway.position, runway.rotation, float3(1 / MetersToFeet));
}

Navigation::VehicleStart Navigation::InitializeVehicle() {
    StartPoint start{};
    float heading = 0;
    // A short approach wins over an intercept angle: it starts 25000 ft before the runway's centre
    // on the centreline, with no turn.
    if (shortApproach || mInterceptAngle == 0) {
        start = StartOnGlideslope({0, shortApproach ? kShortFinalStartFt : kFinalStartFt}, TAEM_PHASE::CAPT);
    } else {
        const float2 entry = mHAC.Center() + float2(mHAC.ComputeSpiral(mInterceptAngle));
        const float3 tangent = mHAC.ComputeSpiralDirection(mInterceptAngle);
        // This first call is needed only for the speed at the cone entry, which sets the lead: 150
        // m/s gives 150 * 3.281 * 35, about 17200 ft. The second call below overwrites the range
        // left in mGuidance with that of the real start.
        const float leadFt = StartOnGlideslope(entry, TAEM_PHASE::ACQ).trueAirspeed * MetersToFeet * kSecondsBeforeHac;
        start = StartOnGlideslope(entry - float2(tangent) * leadFt, TAEM_PHASE::ACQ);
        // The z of the spiral direction is a heading in radians, while x and y are the ground
        // direction.
        heading = tangent.z * kRadToDeg;
    }

    // Positive pitch is nose down. A slope of 0.34 is 18.8 degrees, so the nose starts 13.8
    // degrees down.
    const float noseDown = std::atan(start.slope) * kRadToDeg - kStartPitchAboveSlope;
    const Pose pose{TransformPoint(mNavToWorld, start.positionFt), mRunwayRotation * FromEuler(noseDown, heading, 0)};
    LogInfo("Initialize vehicle, pos = {0}", start.positionFt);
    LogInfo("Initialize vehicle, navToWorld = {0}", mNavToWorld);
    LogInfo("Initialize vehicle, scenePos = {0}", pose.position);
    // The velocity follows the nose and not the glideslope, so the flight path starts as shallow
    // as the attitude.
    return {pose, pose.rotation * kForward * start.trueAirspeed};
}

Navigation::StartPoint Navigation::StartOnGlideslope(float2 groundFt, TAEM_PHASE phase) {
    mGuidance.taemPhase = phase;
    mGuidance.ComputeRange(float3(0), groundFt, mHAC, mInterceptAngle);
    const float altitudeFt = Glideslope::ComputeAltitude(mGuidance.crossrange);
    const float slope = mGlideslope.ComputeSlope(mGuidance.crossrange);
    const AirData air = AirDataAt(0, altitudeFt * FeetToMeters);
    // The target is an equivalent airspeed, so thin air raises the true one: 300 knots at a sigma
    // of 0.49 become 429 knots, or 220 m/s. The Mach limit below caps this at high altitude.
    const float targetSpeed = mGlideslope.speed / std::sqrt(air.sigma) * Constants::KnotsToMetersPerSecond;
    return {{groundFt.x, altitudeFt, groundFt.y}, slope, std::min(kMaxStartMach * air.speedOfSound, targetSpeed)};
}

void Navigation::Compute(float3 navPosition, float3 navVelocity, float airspeed, quaternion worldOrientation,
                         const AirData& airData) {
    const float keasPerTrueSpeed = std::sqrt(airData.sigma) * Constants::MetersPerSecondToKtots;
    mPosition = navPosition;
    mVelocity = navVelocity;
    EquivalentAirspeedKnots = airspeed * keasPerTrueSpeed;
    mMachKeas = airData.speedOfSound * keasPerTrueSpeed;
    AltitudeFt = navPosition.y;
    AttitudeDirection = BiasedAttitudeDirection = AttitudeDirection::FromOrientation(normalize(worldOrientation));

    const float now = QLorTime::SimulatedTime();
    // The last run starts at -1, so the first call at time 0 passes. Later runs are timed from the
    // actual run, which rounds the interval up to whole steps.
    if (now < mLastGuidanceUpdateTime + kGuidancePeriod) return;
    mLastGuidanceUpdateTime = now;
    mGuidance.ComputeGuidanceSolution(navPosition, navVelocity, mGlideslope, mHAC, mInterceptAngle,
                                      BiasedAttitudeDirection.roll, mScoreData.get());
    // Taken only here, so that altitude and glideslope belong to the same moment; between runs the
    // value is held.
    mGlideslopeDelta = AltitudeFt - mGuidance.glideslopeAlt;
}

AirData Navigation::AirDataAt(float seconds, float altitude) const {
    return AtmosphereNRLMSISE::ComputeAirData(mStartDateTime.AddSeconds(seconds), mLatitude, mLongitude, altitude);
}

void Navigation::DrawGlideslope(MeshRenderer& renderer) const {
    DrawGlideslope(renderer, mHAC, mInterceptAngle, shortApproach);
}

void Navigation::DrawGlideslope(MeshRenderer& renderer, const HAC& hac, float interceptAngle, bool shortApproach) {
    CorridorGeometry corridor = BuildCorridor(hac, interceptAngle, shortApproach);
    // Only positions and uvs are moved out, so the index lists of the corridor are still whole for
    // the two calls below, whose order fixes the sub-mesh numbers.
    MeshData data{.positions = std::move(corridor.positions), .uvs = std::move(corridor.uvs)};
    data.AddSubMesh(corridor.lines, Topology::Lines);
    data.AddSubMesh(corridor.triangles, Topology::Triangles);
    renderer.mesh = std::make_shared<Mesh>(std::move(data));
}

}  // namespace qlor
