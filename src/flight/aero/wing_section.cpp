/*
 * Turns the airflow at one section into a force and a torque. SetDeflection() derives the rotated
 * geometry from the local geometry, and ComputeForceAndTorque() reads only the rotated copy, so
 * the deflection must be set after the local geometry is filled in.
 */
#include "flight/aero/wing_section.h"

#include <algorithm>
#include <cmath>

namespace qlor {
namespace {

constexpr float kGroundEffectHeight = 30;  // m
constexpr float kStillAirSpeedSquared = 1e-5f;

/// What lift is multiplied and induced drag divided by.
float GroundEffect(float distanceToGround) {
    if (distanceToGround > kGroundEffectHeight) return 1;
    // Falls linearly from 1.05 on the ground to 1 at 30 m, so 15 m gives 1.025. With the power of
    // 1.5 below, the factor on the ground is about 1.076.
    const float gain = std::max(1.0f, distanceToGround * -0.05f / kGroundEffectHeight + 1.05f);
    return gain * std::sqrt(gain);
}

/// A regime with no weight needs no airfoil.
Airfoil::Coefficients Weighted(const std::shared_ptr<const Airfoil>& airfoil, float weight, float aoaDeg) {
    return weight == 0 ? Airfoil::Coefficients{} : weight * airfoil->CoefficientsForAngleOfAttackInDegrees(aoaDeg);
}

}  // namespace

void WingSection::Init() {
    active = true;
    SetDeflection(0, true);
}

void WingSection::SetDeflection(float degrees, bool force) {
    // The initial deflection is NaN, which equals nothing, so the first call goes through even
    // without `force`. Later, `force` is needed to refresh the rotated vectors if the hinge or the
    // local vectors changed but the angle did not.
    if (!force && degrees == mDeflection) return;
    mDeflection = degrees;
    const quaternion rotation = AngleAxis(degrees, mAxis);
    // Starts from the undeflected geometry each time, so rounding errors do not build up over many
    // calls.
    mRotatedQuarterChordPoint = mPivot + rotation * (mLocalQuarterChordPoint - mPivot);
    mRotatedUp = rotation * mLocalUp;
    mRotatedForward = rotation * mLocalForward;
}

ForceAndTorque WingSection::ComputeForceAndTorque(float3 bodyFrameAirflow, float distanceToGround, float airDensity,
                                                  AirfoilBlendFactors blendFactors, float& aoaDeg) const {
    // Set before the still-air return, so the caller receives an angle even when there is no
    // force. Air moving aft and up gives a positive angle.
    aoaDeg = std::atan2(dot(bodyFrameAirflow, mRotatedUp), -dot(bodyFrameAirflow, mRotatedForward)) * kRadToDeg;
    const float speedSquared = dot(bodyFrameAirflow, bodyFrameAirflow);
    // Below about 3 mm/s the direction of the flow means nothing, and dividing by its speed could
    // divide by zero.
    if (speedSquared <= kStillAirSpeedSquared) return {};

    const Airfoil::Coefficients coefficients = Weighted(mSubsonicAirfoil, blendFactors.subsonic, aoaDeg) +
                                               Weighted(mSupersonicAirfoil, blendFactors.supersonic, aoaDeg) +
                                               Weighted(mHypersonicAirfoil, blendFactors.hypersonic, aoaDeg);
    const float groundEffect = GroundEffect(distanceToGround);
    const float inducedDrag =
        coefficients.lift * coefficients.lift / (mAaspectRatio * kPi * mOswaldFactor) * 0.5f / groundEffect;

    const float3 dragDirection = bodyFrameAirflow / std::sqrt(speedSquared);
    // With the default axes this points along -x, which makes the lift below point up for air
    // flowing aft, and makes a positive moment raise the leading edge.
    const float3 span = cross(mRotatedForward, mRotatedUp);
    // The cross product vanishes when the air flows along the span, hence the safe form.
    const float3 liftDirection = SafeNormalize(cross(dragDirection, span));
    const float pressureForce = 0.5f * airDensity * speedSquared * mSurfaceArea;
    const float3 force = dragDirection * (pressureForce * (coefficients.drag + inducedDrag)) +
                         liftDirection * (coefficients.lift * groundEffect * pressureForce);
    return {force,
            cross(mRotatedQuarterChordPoint, force) + span * (coefficients.moment * pressureForce * mChordLength)};
}

}  // namespace qlor
