/*
 * Evaluates the descent profile and its slope by choosing a piece according to range, and inverts
 * the low part to find a flight-path angle from altitude. Altitude and slope use the same
 * boundaries, so a change to one piece must be made in its derivative too.
 */
#include "flight/guidance/glideslope.h"

#include <cmath>

#include "engine/math/math.h"

namespace qlor {
namespace {

constexpr float kAcquisitionKeas = 270;
constexpr float kFinalKeas = 300;

/// 0 at the near end of the transition, 1 at its far end.
float TransitionFraction(float x) { return Clamp01((x - Glideslope::xT) / (Glideslope::xA - Glideslope::xT)); }

float OtherLeg(float hypotenuse, float leg) { return std::sqrt(hypotenuse * hypotenuse - leg * leg); }

}  // namespace

float Glideslope::ComputeAltitude(float x) {
    if (x > xA) return Acq(x);
    if (x > xT) return Transition(x);
    if (x > xPreflare) return Ogs(x);
    if (x > xHit) return Pullup(x);
    return x > 0 ? Exponential(x) : 0;
}

float Glideslope::ComputeSlope(float x) {
    const float t = TransitionFraction(x);
    speed = kAcquisitionKeas * t + kFinalKeas * (1 - t);
    // The clamped fraction serves three pieces: 1 beyond `xA` gives the 15° slope, 0 below `xT`
    // the 20° one, and values between blend them.
    if (x > xPreflare) return t * tanAlpha + (1 - t) * tanBeta;
    if (x > xHit) return DPullup(x);
    return x > 0 ? DExp(x) : 0;
}

float Glideslope::FlareAngle(float y) {
    // Above the circle's centre its lower arc has no point, so the angle stays straight down.
    if (y > yC) return -kPi / 2;
    return -std::atan(y <= yHit ? DExp(ExpX(y)) : DPullup(xC + OtherLeg(r, yC - y)));
}

float Glideslope::Acq(float x) { return yA + (x - xA) * tanAlpha; }

float Glideslope::Transition(float x) {
    const float t = TransitionFraction(x);
    // The integral of the blended slope. At t = 1 it adds 35782.8 × 0.31596, about 11306 ft, to
    // 13000 and so meets `yA`.
    return yT + (xA - xT) * (t * tanBeta + t * t / 2 * (tanAlpha - tanBeta));
}

float Glideslope::Ogs(float x) { return (x - xO) * tanBeta; }
float Glideslope::Pullup(float x) { return yC - OtherLeg(r, x - xC); }
float Glideslope::Exponential(float x) { return Igs(x) + s * std::pow(a, x); }
float Glideslope::Igs(float x) { return tanGamma * x; }
float Glideslope::DPullup(float x) { return (x - xC) / OtherLeg(r, x - xC); }
float Glideslope::DExp(float x) { return tanGamma + s * std::pow(a, x) * std::log(a); }

float Glideslope::ExpX(float y) {
    constexpr int kMaxNewtonSteps = 32;
    constexpr float kToleranceFt = 1e-4f;
    float x = xHit / 2;
    for (int i = 0; i < kMaxNewtonSteps; ++i) {
        const float error = Exponential(x) - y;
        if (std::abs(error) <= kToleranceFt) break;
        // The slope is positive at every x, so the division is never by zero.
        x -= error / DExp(x);
    }
    return x;
}

float Glideslope::InterpolateAngle(float from, float to, float t) {
    constexpr float kTurn = 2 * kPi;
    const float start = std::fmod(from, kTurn);
    float change = std::fmod(to, kTurn) - start;
    // Takes the short way: from 350° to 10° the change of -340° becomes +20°.
    if (change < -kPi) change += kTurn;
    if (change > kPi) change -= kTurn;
    return std::fmod(start + change * t, kTurn);
}

}  // namespace qlor
