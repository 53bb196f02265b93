#pragma once

#include "engine/math/math.h"
#include "flight/guidance/glideslope.h"
#include "flight/guidance/hac.h"
#include "flight/guidance/taem_phase.h"

namespace qlor {

struct LandingData;

/// Turns the vehicle's place in the approach into a bank and a normal-acceleration command, and steps through the
/// phases, which only ever advance.
///
/// Positions are in *feet* and velocities in *metres per second*, both in runway axes (x right, y up, z along the
/// landing direction). `phiDegIntercept` is the turn angle at which the flight joins the cone.
class Guidance {
public:
    /// One run: lateral and vertical commands, phase, and a sample of the tracking errors for `scoreData`, if given.
    void ComputeGuidanceSolution(float3 position, float3 vWorld, Glideslope& gs, const HAC& hac, float phiDegIntercept,
                                 float roll, LandingData* scoreData);

    /// The lateral half: bank command and range to go at the ground position `pos` (x, z).
    void ComputeRange(float3 vWorld, float2 pos, const HAC& hac, float phiDegIntercept);

    TAEM_PHASE taemPhase = TAEM_PHASE::STURN;
    float bankCmd = 0;            ///< half of `unscaledBankCmd`
    float nzCommand = 0;          ///< `unscaledNzCommand`, made more urgent near the ground
    float unscaledBankCmd = 0;    ///< degrees, positive to the right
    float unscaledNzCommand = 0;  ///< positive to pull up
    float bankCmdRate = 0;        ///< changes since the previous run (not per second)
    float nzCommandRate = 0;
    float flareAngle = 0;            ///< radians; see `Glideslope::FlareAngle`
    float crossrange = 0;            ///< ft to go along the planned path
    float glideslopeAlt = 0;         ///< ft, at `crossrange`
    float hacTurnAngle = 0;          ///< degrees still to turn; may exceed 360
    float secsToHac = 0;             ///< 0 once on the cone
    float radiusError = 0;           ///< ft, positive outside the spiral
    float phase2TransitionTime = 0;  ///< the simulated time at which the cone was reached

private:
    float MeasureTurnAngle(float2 fromCenter, const HAC& hac, float phiDegIntercept) const;
    /// Returns the range to go along line, cone and final.
    float FollowPlannedPath(float2 fromEntry, float2 velocity, const HAC& hac, float phiDegIntercept);
    void ComputeNzCommand(float altitudeFt, float3 velocity, Glideslope& gs);
    void SampleErrors(float roll, LandingData& data) const;
};

}  // namespace qlor
