/*
 * Turns a short table of fuselage stations into a continuous surface. A position along z is
 * interpolated into a cross-section, and an angle round that section then gives a point on the
 * skin. The window panes are kept in the same z and angle terms, so whoever draws or cuts them
 * goes through the same two steps.
 */
#include "bake/common/orbiter_hull.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qlor::bake::hull {
namespace {

// Stations must run strictly from nose to tail: the search in SectionAt stops on that order, and
// two equal z values would make it divide by zero.
constexpr Section kSections[] = {
    {22.3f, 0.05f, -0.85f, -0.95f}, {22.0f, 0.55f, -0.45f, -1.45f}, {21.4f, 0.95f, -0.05f, -1.85f},
    {20.5f, 1.35f, 0.45f, -2.1f},   {19.2f, 1.8f, 1.05f, -2.3f},    {18.0f, 2.15f, 1.75f, -2.4f},
    {17.0f, 2.4f, 2.45f, -2.45f},   {16.0f, 2.55f, 2.95f, -2.5f},   {15.0f, 2.6f, 3.1f, -2.5f},
    {13.0f, 2.6f, 3.0f, -2.5f},     {0.0f, 2.6f, 2.95f, -2.5f},     {-10.0f, 2.6f, 2.9f, -2.45f},
    {-13.0f, 2.55f, 2.85f, -2.3f},  {-14.5f, 2.45f, 2.7f, -2.0f},
};

// The windscreen's panes part at a narrow centre post; the side panes sit beside the seats and the overhead pair
// behind them.
constexpr float kScreenAftZ = 17.35f;
// The windscreen's foot rises toward its sides, over the ends of the glare shield.
constexpr float kMiddleForeZ = 18.3f, kInnerForeZ = 18.15f, kOuterForeZ = 17.95f;
// Angles are radians from the crown, negative to the left; the smaller bound comes first, as
// Contains needs.
constexpr WindowPane kPanes[] = {
    {kScreenAftZ, kOuterForeZ, -0.9f, -0.64f},
    {kScreenAftZ, kInnerForeZ, -0.6f, -0.32f},
    {kScreenAftZ, kMiddleForeZ, -0.29f, -0.01f},
    {kScreenAftZ, kMiddleForeZ, 0.01f, 0.29f},
    {kScreenAftZ, kInnerForeZ, 0.32f, 0.6f},
    {kScreenAftZ, kOuterForeZ, 0.64f, 0.9f},
    {15.95f, 16.45f, -0.95f, -0.58f},
    {16.55f, 17.05f, -0.95f, -0.58f},
    {15.95f, 16.45f, 0.58f, 0.95f},
    {16.55f, 17.05f, 0.58f, 0.95f},
    {15.0f, 15.8f, -0.34f, -0.06f},
    {15.0f, 15.8f, 0.06f, 0.34f},
};

}  // namespace

Section SectionAt(float z) {
    constexpr int n = std::size(kSections);
    // Stopping at n - 2 keeps station i + 1 valid. For z = 16.5 this settles on the pair 17 and
    // 16, and t becomes 0.5.
    int i = 0;
    while (i < n - 2 && kSections[i + 1].z > z) ++i;
    const Section& a = kSections[std::max(i - 1, 0)];
    const Section& b = kSections[i];
    const Section& c = kSections[i + 1];
    const Section& d = kSections[std::min(i + 2, n - 1)];
    // Beyond either end the clamp holds the end station's shape, though the result still carries
    // the z asked for.
    const float t = std::clamp((b.z - z) / (b.z - c.z), 0.0f, 1.0f);
    const auto spline = [t](float p0, float p1, float p2, float p3) {
        const float m1 = 0.5f * (p2 - p0), m2 = 0.5f * (p3 - p1);
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * p1 + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2 + (t3 - t2) * m2;
    };
    return {z, spline(a.halfWidth, b.halfWidth, c.halfWidth, d.halfWidth), spline(a.top, b.top, c.top, d.top),
            spline(a.bottom, b.bottom, c.bottom, d.bottom)};
}

float Chine(const Section& s) { return s.bottom + 0.32f * (s.top - s.bottom); }

float3 SkinPoint(const Section& s, float theta) {
    const float c = std::cos(theta), sn = std::sin(theta);
    const float chine = Chine(s);
    const bool upper = c >= 0;
    // These are 2/n for superellipses of exponent 2.6 and 6, which the flight deck's WallHalfWidth
    // inverts, so change both together.
    const float exponent = upper ? 2.0f / 2.6f : 2.0f / 6.0f;  // a round top, a flat bottom
    // The power is taken of the magnitude, since a negative base would give NaN; copysign then
    // restores the side.
    const float x = s.halfWidth * std::copysign(std::pow(std::abs(sn), exponent), sn);
    const float reach = upper ? s.top - chine : chine - s.bottom;
    const float y = chine + std::copysign(reach * std::pow(std::abs(c), exponent), c);
    return {x, y, s.z};
}

std::span<const WindowPane> WindowPanes() { return kPanes; }

}  // namespace qlor::bake::hull
