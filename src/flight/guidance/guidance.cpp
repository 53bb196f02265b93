/*
 * Computes bank and normal-acceleration commands from position and velocity, and advances the
 * approach phase. Each run first measures the turn still to make and the range to go, then uses
 * that range for the vertical command, and last checks altitude for a phase change and samples the
 * errors. The phase and the unscaled commands carry over between runs: the phase settles how the
 * next turn angle is read, and the old commands give the rates. Phases are compared by value, so
 * the enum's order matters.
 */
#include "flight/guidance/guidance.h"

#include <algorithm>
#include <cmath>

#include "flight/qlor_time.h"
#include "flight/score/landing_data.h"

namespace qlor {
namespace {

using enum TAEM_PHASE;
using Constants::FeetToMeters;
using Constants::Gravity;
using Constants::MetersToFeet;

constexpr float kMaxBank = 50;       // degrees
constexpr float kRollInAngle = 9;    // degrees of turn before the entry, over which the line hands over to the cone
constexpr float kRollOutAngle = 15;  // and before the exit, over which the cone hands over to the centreline

// Moves at most one phase per call, so a jump in the angle is worked off over several runs.
TAEM_PHASE PhaseAfterTurn(TAEM_PHASE phase, float psi) {
    switch (phase) {
        case HDG: return psi < 360 ? HDG360 : phase;
        case HDG360: return psi < 270 ? HDG270 : phase;
        case HDG270: return psi < 180 ? HDG180 : phase;
        case HDG180: return psi < 90 ? HDG90 : phase;
        case HDG90: return psi < kRollOutAngle ? PREFNL : phase;
        case PREFNL: return psi > 180 ? CAPT : phase;  // The angle wraps from 0 to 360 at the exit.
        default: return phase;
    }
}

// An intercept of 200 degrees starts in `HDG270`. Each limit belongs to the phase above it, so
// exactly 90 gives `HDG180`.
TAEM_PHASE PhaseAtEntry(float phiDegIntercept) {
    if (phiDegIntercept < 90) return HDG90;
    if (phiDegIntercept < 180) return HDG180;
    if (phiDegIntercept < 270) return HDG270;
    return phiDegIntercept < 360 ? HDG360 : HDG;
}

TAEM_PHASE PhaseAfterDescent(TAEM_PHASE phase, float altitudeFt, const HAC& hac) {
    // Sinking this low ends the turn phases early, however much of the turn is left.
    if (phase <= HDG90) return altitudeFt <= (hac.IsMinimum() ? 2000 : 7000) ? PREFNL : phase;
    switch (phase) {
        case CAPT: return altitudeFt <= 9000 ? OGS : phase;
        case OGS: return altitudeFt < Glideslope::yPreflare ? FLARE : phase;
        case FLARE: return altitudeFt <= 70 ? FNLFLR : phase;
        default: return phase;
    }
}

// Almost linear for small input (10 gives about 9.7) and flattening to about 38 at the clamp.
float SoftLimit(float degrees) { return 30 * std::atan(std::clamp(degrees, -100.0f, 100.0f) / 30); }

/// The bank to the right that follows the spiral.
float HacBank(float2 fromCenter, float2 velocity, const HAC& hac, float psi) {
    const float radius = HAC::Radius(psi);
    const float tangentialSpeed = dot(velocity, float2(hac.ComputeSpiralDirection(psi))) * MetersToFeet;
    const float radialSpeed = dot(velocity, SafeNormalize(fromCenter)) * MetersToFeet;
    // The rate at which the spiral's own radius shrinks: its derivative by psi, times the degrees
    // turned per second.
    const float spiralRadialSpeed = -2 * HAC::r2 * psi * tangentialSpeed * kRadToDeg / radius;
    const float centripetal = tangentialSpeed * tangentialSpeed / radius;

    // Adds a correction for distance from the spiral, one for radial speed, and the steady bank
    // that holds the turn. Positive leans away from the centre: 40 ft inside the spiral adds about
    // 1.5 degrees, while the steady part is negative.
    const float outward = SoftLimit(0.0375f * (radius - length(fromCenter))) +
                          SoftLimit(spiralRadialSpeed - radialSpeed) +
                          0.97f * kRadToDeg * std::atan(-centripetal / Gravity / MetersToFeet);
    // In a right-hand turn the centre lies to the right, so an outward value of -30 becomes 30 to
    // the right.
    return -hac.winding * std::clamp(outward, -kMaxBank, kMaxBank);
}

/// The bank to the right that captures a straight line running in `direction` through the origin of `position`.
float LineBank(float2 position, float2 velocity, float2 direction) {
    const float2 right(direction.y, -direction.x);
    const float offset = dot(right, position) * FeetToMeters;
    const float maxClosure = 0.5f * length(velocity) * MetersToFeet;  // Feet per second, yet it limits m/s: as tuned.
    // Closes at 0.15 m/s per metre of offset, so 100 m to the right asks for 15 m/s to the left,
    // unless the speed limit is lower.
    const float wantedSpeed = std::clamp(-0.15f * offset, -maxClosure, maxClosure);
    // The bank allowed shrinks with the offset, to 20 degrees at 20 m, but never below 5, which
    // leaves some authority on the line.
    const float limit = std::clamp(std::abs(offset), 5.0f, kMaxBank);
    return std::clamp(kRadToDeg * std::atan((wantedSpeed - dot(right, velocity)) * 0.5f / Gravity), -limit, limit);
}

float CenterlineBank(float2 position, float2 velocity) { return LineBank(position, velocity, {0, 1}); }

}  // namespace

void Guidance::ComputeGuidanceSolution(float3 position, float3 vWorld, Glideslope& gs, const HAC& hac,
                                       float phiDegIntercept, float roll, LandingData* scoreData) {
    // Must come first, because the vertical command reads the `crossrange` set here.
    ComputeRange(vWorld, {position.x, position.z}, hac, phiDegIntercept);
    ComputeNzCommand(position.y, vWorld, gs);
    flareAngle = Glideslope::FlareAngle(position.y);
    // Runs after the bank is computed, so a phase change by altitude affects the bank from the
    // next run on.
    taemPhase = PhaseAfterDescent(taemPhase, position.y, hac);
    if (scoreData) SampleErrors(roll, *scoreData);
}

void Guidance::ComputeRange(float3 vWorld, float2 pos, const HAC& hac, float phiDegIntercept) {
    const float2 velocity(vWorld.x, vWorld.z);
    const float2 fromCenter = pos - hac.Center();
    const float2 fromEntry = fromCenter - float2(hac.ComputeSpiral(phiDegIntercept));
    const float psi = MeasureTurnAngle(fromCenter, hac, phiDegIntercept);
    // Stored before the planned path is followed, which reads it both to detect the entry and to
    // measure the range.
    hacTurnAngle = psi;
    radiusError = length(fromCenter) - HAC::Radius(psi);
    taemPhase = PhaseAfterTurn(taemPhase, psi);

    const float plannedRange = FollowPlannedPath(fromEntry, velocity, hac, phiDegIntercept);
    // The aim point lies at z = -6500, so the centreline at z = -16500 has 10000 ft to go.
    const float directRange = length(pos + float2(0, Glideslope::kAimPointFt));

    float bank = 0;
    if (taemPhase <= HDG90) {
        const float lineBank = LineBank(fromEntry, velocity, float2(hac.ComputeSpiralDirection(phiDegIntercept)));
        // At 4.5 degrees before the intercept line and cone weigh half each; from the intercept on
        // the cone has full weight.
        const float onLine = IsOnHac(taemPhase) ? Clamp01((psi - phiDegIntercept) / kRollInAngle) : 1;
        bank = onLine * lineBank + (1 - onLine) * HacBank(fromCenter, velocity, hac, psi);
        crossrange = plannedRange;
    } else if (taemPhase == PREFNL) {
        // Above 1 when the phase was entered by sinking too low rather than by finishing the turn.
        const float onHac = std::pow(std::max(0.0f, psi / kRollOutAngle), 0.75f);
        // At 7.5 degrees to go the cone still weighs 0.5 to the power 0.75, about 0.59.
        bank = onHac * HacBank(fromCenter, velocity, hac, psi) + (1 - onHac) * CenterlineBank(pos, velocity);
        crossrange = onHac * plannedRange + (1 - onHac) * directRange;
    } else {
        bank = CenterlineBank(pos, velocity);
        crossrange = directRange;
    }
    // Has to be taken before the stored command is overwritten, or the change would be zero.
    bankCmdRate = bank - unscaledBankCmd;
    unscaledBankCmd = bank;
    bankCmd = 0.5f * bank;
}

float Guidance::MeasureTurnAngle(float2 fromCenter, const HAC& hac, float phiDegIntercept) const {
    // Inverts the spiral's formula, in which both coordinates carry a minus sign and x also the
    // winding.
    float psi = std::atan2(-fromCenter.y, -fromCenter.x * hac.winding) * kRadToDeg;
    if (psi < 0) psi += 360;
    // The arctangent can't tell 30 degrees from 390. In a phase before `HDG180`, with an intercept
    // above 90, a small angle means that a full turn is still to come.
    const bool aWholeTurnEarly = psi <= 90 && taemPhase < HDG180 && phiDegIntercept > 90;
    return aWholeTurnEarly ? psi + 360 : psi;
}

float Guidance::FollowPlannedPath(float2 fromEntry, float2 velocity, const HAC& hac, float phiDegIntercept) {
    const float finalRange = std::abs(hac.centerY) - Glideslope::kAimPointFt;
    secsToHac = 0;
    if (taemPhase >= HDG) return finalRange + HAC::ComputeHacTurnRange(hacTurnAngle);

    // The cone is taken as reached 10 degrees ahead of the intercept, which leaves room for the
    // roll-in blend.
    if (hacTurnAngle < phiDegIntercept + 10) {
        phase2TransitionTime = QLorTime::SimulatedTime();
        taemPhase = PhaseAtEntry(phiDegIntercept);
    }
    const float distance = length(fromEntry);
    const float closure = -dot(velocity, SafeNormalize(fromEntry));
    // Negative while flying away from the entry.
    secsToHac = closure == 0 ? Constants::Never : distance * FeetToMeters / closure;
    return distance + finalRange + HAC::ComputeHacTurnRange(phiDegIntercept);
}

void Guidance::ComputeNzCommand(float altitudeFt, float3 velocity, Glideslope& gs) {
    glideslopeAlt = Glideslope::ComputeAltitude(crossrange);
    const float wantedSink = gs.ComputeSlope(crossrange) * length(float2(velocity.x, velocity.z));
    // Sink is positive down and `velocity.y` positive up, so their sum is zero on the slope.
    // Wanting 36 m/s of sink while descending at 30 leaves 6 m/s, about 20 ft/s too little sink.
    const float climbErrorFt = MetersToFeet * (wantedSink + velocity.y);

    // The gain is 1 up to 14,000 ft and 0.3 from 24,000 ft; the urgency 1.5 up to 2500 ft and 1 from 4000 ft.
    const float gain = std::clamp((altitudeFt - 14000) / -10000 * 0.7f + 1, 0.3f, 1.0f);
    const float urgency = std::clamp((altitudeFt - 1000) / -3000 + 2, 1.0f, 1.5f);
    // Being 100 ft low with no climb error commands 1.61 at gain 1. The gain acts twice on the
    // altitude error and once on the climb error, so at 0.3 the altitude term falls to 0.09 of its
    // strength.
    const float command = 0.5f * gain * 0.322f * (gain * 0.1f * (glideslopeAlt - altitudeFt) - climbErrorFt);

    nzCommandRate = command - unscaledNzCommand;
    unscaledNzCommand = command;
    nzCommand = urgency * command;
}

void Guidance::SampleErrors(float roll, LandingData& data) const {
    if (taemPhase > FLARE) return;
    // Scaled before squaring: 8 degrees off the command adds 2 squared, or 4.
    const float bankError = (unscaledBankCmd - roll) * 0.25f;
    Sampler& lateral = taemPhase <= PREFNL ? data.HacGroundtrackError : data.FinalGroundtrackError;
    Sampler& vertical = taemPhase <= PREFNL  ? data.HacGlideslopeError
                        : taemPhase == FLARE ? data.PreflareError
                                             : data.FinalGlideslopeError;
    lateral += bankError * bankError;
    vertical += nzCommand * nzCommand;
}

}  // namespace qlor
