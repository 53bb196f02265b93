/*
 * Resamples three coefficient curves onto one uneven grid at construction, so that a lookup needs
 * only an index and a blend of two neighbouring entries. AngleOfEntry() decides which angle fills
 * an entry and TablePosition() where an angle is read, so the two must remain inverses of each
 * other.
 */
#include "flight/aero/airfoil.h"

#include <algorithm>

namespace qlor {
namespace {

// The pieces meet at 160 for -20° and at 560 for 20°. Thus 5° reads position 410, and 180° reads
// 720, the last entry.
float TablePosition(float aoa) {
    if (aoa < -20) return aoa + 180;
    if (aoa < 20) return (aoa + 36) * 10;
    return aoa + 540;
}

float AngleOfEntry(int index) {
    const auto position = static_cast<float>(index);
    if (position < TablePosition(-20)) return position - 180;
    if (position < TablePosition(20)) return position / 10 - 36;
    return position - 540;
}

float Evaluate(Airfoil::Curve curve, float aoa) {
    const auto next = std::ranges::find_if(curve, [aoa](float2 key) { return key.x > aoa; });
    if (next == curve.begin()) return curve.front().y;
    if (next == curve.end()) return curve.back().y;
    const float2 previous = *(next - 1);
    return Lerp(previous.y, next->y, (aoa - previous.x) / (next->x - previous.x));
}

}  // namespace

Airfoil::Airfoil(Curve lift, Curve drag, Curve moment) {
    for (int i = 0; i < kEntries; ++i) {
        const float aoa = AngleOfEntry(i);
        mCoefficients[i] = {Evaluate(lift, aoa), Evaluate(drag, aoa), Evaluate(moment, aoa)};
    }
}

Airfoil::Coefficients Airfoil::CoefficientsForAngleOfAttackInDegrees(float aoa) const {
    const float position = TablePosition(aoa);
    // Written as a negated test so that NaN is caught too and never reaches the integer cast.
    if (!(position > 0)) return mCoefficients.front();
    if (position >= kEntries - 1) return mCoefficients.back();
    const auto index = static_cast<int>(position);
    return Coefficients::Lerp(mCoefficients[index], mCoefficients[index + 1], position - static_cast<float>(index));
}

}  // namespace qlor
