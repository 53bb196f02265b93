#pragma once

#include <array>

#include "engine/math/math.h"

namespace qlor {

/// A tyre's friction against its slip, by Pacejka's formula, tabulated in steps of 0.01.
class FrictionCurve {
public:
    /// The formula's stiffness B, shape C, peak D and curvature E.
    explicit FrictionCurve(float4 frictionVariables);

    /// The table's entry for |slip|, without interpolation: so below a slip of 0.01 there is no friction.
    float GetFriction(float slip) const;
    /// The formula itself.
    float SetFriction(float slip) const;

private:
    void CreateFrictionArray();

    float b, c, d, e;
    std::array<float, 1000> curve{};
};

}  // namespace qlor
