/*
 * Supplies the cone's geometry: points on the spiral, the direction of flight along it and the
 * turn angle where a line from a given point is tangent. Direction is derived from nearby points,
 * and the tangent search compares it with the bearing to the spiral, so a change to the point
 * formula carries through to both.
 */
#include "flight/guidance/hac.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "app/settings/qlor_settings.h"

namespace qlor {
namespace {

/// In double precision, because the direction is the difference of two points half a foot apart.
double2 SpiralPoint(double psiDeg, double winding) {
    const double radius = HAC::rf + HAC::r2 * psiDeg * psiDeg;
    const double psi = psiDeg * std::numbers::pi / 180;
    // At psi 0 the point lies beside the centre, at 90 straight behind it.
    return {-radius * std::cos(psi) * winding, -radius * std::sin(psi)};
}

float HeadingOf(float2 direction) {
    // With x as the first argument the angle runs clockwise from the y axis, so (1, 0) gives π/2.
    const float heading = std::atan2(direction.x, direction.y);
    return heading < 0 ? heading + 2 * kPi : heading;
}

std::pair<float, float> TangentBracket(float2 p) {
    if (p.x < -HAC::rf) return p.y < 0 ? std::pair(270.0f, 450.0f) : std::pair(180.0f, 360.0f);
    return p.y < 0 ? std::pair(0.0f, 180.0f) : std::pair(90.0f, 360.0f);
}

}  // namespace

const HAC& HAC::GetCurrentHAC() {
    const auto& approach = QlorSettings::Root().newFlight.approach;
    const bool left = approach.hacSide == QlorSettings::ApproachConfig::HacSide::LEFT;
    if (approach.entryPoint == QlorSettings::ApproachConfig::EntryPoint::NOMINAL)
        return left ? NominalLeft : NominalRight;
    return left ? MinimumLeft : MinimumRight;
}

float3 HAC::ComputeSpiral(float psiDeg) const { return {float2(SpiralPoint(psiDeg, winding)), Radius(psiDeg)}; }

float3 HAC::ComputeSpiralDirection(float psiDeg) const {
    constexpr double kHalfSpan = 0.001;
    const float2 direction(
        normalize(SpiralPoint(psiDeg - kHalfSpan, winding) - SpiralPoint(psiDeg + kHalfSpan, winding)));
    return {direction, HeadingOf(direction)};
}

float HAC::ComputeTangentPsi(float2 p) const {
    constexpr int kBisections = 32;
    auto [low, high] = TangentBracket(p);
    if (centerX < 0) p.x = -p.x;

    for (int i = 0; i < kBisections; ++i) {
        const float psi = (low + high) / 2;
        const float bearing = HeadingOf(float2(ComputeSpiral(psi)) - p);
        const float heading = ComputeSpiralDirection(psi).z;
        if (bearing == heading) return psi;
        // When the two angles lie on either side of north, such as 0.1 and 6.2, the plain
        // comparison is reversed.
        const bool acrossNorth = std::abs(heading - bearing) >= kPi;
        ((bearing < heading) != acrossNorth ? low : high) = psi;
    }
    return (low + high) / 2;
}

}  // namespace qlor
