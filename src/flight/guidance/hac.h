#pragma once

#include "engine/math/math.h"
#include "flight/constants.h"

namespace qlor {

/// A heading alignment cone: the spiral that winds inward onto the extended runway centreline.
///
/// Positions are feet in the runway's plane, x to the right and y along the landing direction, from the runway's
/// centre. The turn angle psi is what is left to turn, in degrees: 0 where the spiral meets the centreline.
struct HAC {
    static constexpr float rf = Constants::HacBaseRadius;  ///< the radius at the exit
    static constexpr float r2 = 0.093f;                    ///< its growth, ft per degree²

    static const HAC NominalLeft;
    static const HAC NominalRight;
    static const HAC MinimumLeft;
    static const HAC MinimumRight;

    /// The cone that the settings choose for the next flight.
    static const HAC& GetCurrentHAC();

    constexpr HAC(float x, float y, bool clockwise) : centerX(x), centerY(y), winding(clockwise ? 1 : -1) {}

    float2 Center() const { return {centerX, centerY}; }
    bool IsMinimum() const { return centerY == -Constants::MinimumHac; }
    static float Radius(float psiDeg) { return rf + r2 * psiDeg * psiDeg; }

    /// The spiral's point relative to the centre in x and y, and its radius in z.
    float3 ComputeSpiral(float psiDeg) const;
    /// The unit direction of flight in x and y, and its heading in z (radians from the runway's, 0 to 2π).
    float3 ComputeSpiralDirection(float psiDeg) const;
    /// The length of the spiral from `psiDeg` to the exit.
    static float ComputeHacTurnRange(float psiDeg) { return (rf + r2 * psiDeg * psiDeg / 3) * kDegToRad * psiDeg; }
    /// The turn angle at which a straight line from `p` (relative to the centre) touches the spiral.
    float ComputeTangentPsi(float2 p) const;

    float centerX;
    float centerY;
    float winding;  ///< +1 for a right-hand turn, -1 for a left-hand one
};

inline constexpr HAC HAC::NominalLeft{-rf, -Constants::NominalHac, false};
inline constexpr HAC HAC::NominalRight{rf, -Constants::NominalHac, true};
inline constexpr HAC HAC::MinimumLeft{-rf, -Constants::MinimumHac, false};
inline constexpr HAC HAC::MinimumRight{rf, -Constants::MinimumHac, true};

}  // namespace qlor
