#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "flight/aero/airfoil.h"
#include "flight/aero/force_and_torque.h"

namespace qlor {

/// One strip of lifting surface. Everything is in body axes (x right, y up, z forward, metres from the centre of mass).
struct WingSection {
    /// The weights of the three airfoils.
    struct AirfoilBlendFactors {
        float subsonic = 1;
        float supersonic = 0;
        float hypersonic = 0;
    };

    /// Makes the section active and undeflected.
    void Init();

    /// Turns the section about its hinge. About +x, a positive angle raises the trailing edge.
    void SetDeflection(float degrees, bool force = false);

    /// The force, and its torque about the body origin. `bodyFrameAirflow` is the air's velocity relative to the
    /// section, so it points aft in forward flight; `distanceToGround` is in metres above the runway's plane.
    ForceAndTorque ComputeForceAndTorque(float3 bodyFrameAirflow, float distanceToGround, float airDensity,
                                         AirfoilBlendFactors blendFactors, float& aoaDeg) const;

    std::string controlSurface;  ///< the group that deflects it; any other name makes it fixed
    std::shared_ptr<const Airfoil> mSubsonicAirfoil;
    std::shared_ptr<const Airfoil> mSupersonicAirfoil;
    std::shared_ptr<const Airfoil> mHypersonicAirfoil;
    float mChordLength = 0;  ///< m
    float mSurfaceArea = 0;  ///< m²
    float mAaspectRatio = 1;
    float mOswaldFactor = 1;
    float3 mPivot{0};       ///< a point on the hinge
    float3 mAxis{1, 0, 0};  ///< the hinge's direction, unit
    float3 mLocalQuarterChordPoint{0};
    float3 mLocalUp{0, 1, 0};
    float3 mLocalForward{0, 0, 1};  ///< toward the leading edge

    float3 mRotatedQuarterChordPoint{0};  ///< the three above, at the current deflection
    float3 mRotatedUp{0, 1, 0};
    float3 mRotatedForward{0, 0, 1};
    float mDeflection = std::numeric_limits<float>::quiet_NaN();
    bool active = true;
};

}  // namespace qlor
