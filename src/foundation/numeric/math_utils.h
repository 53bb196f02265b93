#pragma once

#include <concepts>
#include <limits>

#include "engine/math/math.h"

namespace qlor::MathUtils {

/// These two use 3.281 feet to the metre; the flight has its own, more exact, factors.
template <std::floating_point T>
constexpr T feet(T meters) {
    return meters * static_cast<T>(3.281);
}

template <std::floating_point T>
constexpr T meters(T feet) {
    return feet * static_cast<T>(0.3047851264858275);
}

template <std::floating_point T>
constexpr T square(T value) {
    return value * value;
}

/// 0 at `edge0`, 1 at `edge1`, and limited to that range.
constexpr float Linearstep(float edge0, float edge1, float x) { return Clamp01((x - edge0) / (edge1 - edge0)); }

constexpr float Smoothstep(float edge0, float edge1, float x) {
    const float t = Linearstep(edge0, edge1, x);
    return t * t * (3 - 2 * t);
}

/// The roots of a x² + b x + c, in no particular order. False, and NaN in both, if there are no real ones.
template <std::floating_point T>
bool SolveQuadraticEquation(T a, T b, T c, T& x1, T& x2) {
    const T discriminant = b * b - 4 * a * c;
    if (discriminant < 0) {
        x1 = x2 = std::numeric_limits<T>::quiet_NaN();
        return false;
    }
    const T q = (b > 0 ? b + std::sqrt(discriminant) : b - std::sqrt(discriminant)) / -2;
    x1 = q / a;
    x2 = c / q;
    return true;
}

/// Where the ray's line meets the sphere, in lengths of `rayDirection`; negative is behind the origin.
bool RaySphereIntersection(const float3& rayOrigin, const float3& rayDirection, const float3& sphereCenter,
                           float sphereRadius, float& t1, float& t2);

/// The length of (v0, v1) without overflow. They must not both be 0.
double RobustLength(double v0, double v1);

/// The bisection inside DistancePointEllipse: at most 100 halvings.
double GetRoot(double r0, double z0, double z1, double g);

/// From (y0, y1), both at least 0, to its nearest point (x0, x1) on the ellipse with semi-axes e0 >= e1 > 0.
double DistancePointEllipse(double e0, double e1, double y0, double y1, double& x0, double& x1);

}  // namespace qlor::MathUtils
