#pragma once

#include <array>
#include <span>

#include "engine/math/math.h"

namespace qlor {

/// Lift, drag and pitching-moment coefficients over the whole circle of angles of attack, tabulated in steps of 0.1°
/// within ±20° and of 1° beyond. A positive moment raises the leading edge.
class Airfoil {
public:
    struct Coefficients {
        float lift = 0;
        float drag = 0;
        float moment = 0;

        friend Coefficients operator+(Coefficients a, Coefficients b) {
            return {a.lift + b.lift, a.drag + b.drag, a.moment + b.moment};
        }
        friend Coefficients operator-(Coefficients a, Coefficients b) {
            return {a.lift - b.lift, a.drag - b.drag, a.moment - b.moment};
        }
        friend Coefficients operator*(Coefficients c, float scale) {
            return {c.lift * scale, c.drag * scale, c.moment * scale};
        }
        friend Coefficients operator*(float scale, Coefficients c) { return c * scale; }
        static Coefficients Lerp(Coefficients c0, Coefficients c1, float t) { return c0 + (c1 - c0) * t; }
    };

    /// (angle of attack in degrees, value) in rising order of angle, linear in between. Not empty.
    using Curve = std::span<const float2>;

    Airfoil(Curve lift, Curve drag, Curve moment);

    /// An angle beyond ±180° reads the table's end, and so does NaN.
    Coefficients CoefficientsForAngleOfAttackInDegrees(float aoa) const;

private:
    static constexpr int kEntries = 721;

    std::array<Coefficients, kEntries> mCoefficients;
};

}  // namespace qlor
