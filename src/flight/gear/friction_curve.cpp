/*
 * Fills a table of 1,000 friction values at construction, so that a lookup costs one index instead
 * of the formula's trigonometry.
 */
#include "flight/gear/friction_curve.h"

#include <cmath>

namespace qlor {
namespace {

constexpr float kEntriesPerSlip = 100;
// Must stay below 10 to keep the index inside the table. Slips above it read the last entry, for
// 9.99.
constexpr float kFullSlide = 9;

}  // namespace

FrictionCurve::FrictionCurve(float4 frictionVariables)
    : b(frictionVariables.x), c(frictionVariables.y), d(frictionVariables.z), e(frictionVariables.w) {
    // The table is computed from the four coefficients, so they have to be set first.
    CreateFrictionArray();
}

float FrictionCurve::GetFriction(float slip) const {
    const float size = std::abs(slip);
    // The index is cut down, not rounded: a slip of 0.257 reads entry 25.
    return size <= kFullSlide ? curve[static_cast<size_t>(size * kEntriesPerSlip)] : curve.back();
}

float FrictionCurve::SetFriction(float slip) const {
    return d * std::sin(c * std::atan(b * (1 - e) * slip + e * std::atan(b * slip)));
}

void FrictionCurve::CreateFrictionArray() {
    for (size_t i = 0; i < curve.size(); ++i) curve[i] = SetFriction(static_cast<float>(i) / kEntriesPerSlip);
}

}  // namespace qlor
