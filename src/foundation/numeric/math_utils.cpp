/*
 * Reduces geometric problems to one unknown: a ray against a sphere becomes a quadratic in the
 * distance along the ray, and the nearest point on an ellipse becomes a root that GetRoot brackets
 * and halves.
 */
#include "foundation/numeric/math_utils.h"

namespace qlor::MathUtils {

bool RaySphereIntersection(const float3& rayOrigin, const float3& rayDirection, const float3& sphereCenter,
                           float sphereRadius, float& t1, float& t2) {
    const float3 offset = rayOrigin - sphereCenter;
    return SolveQuadraticEquation(glm::dot(rayDirection, rayDirection), 2 * glm::dot(rayDirection, offset),
                                  glm::dot(offset, offset) - square(sphereRadius), t1, t2);
}

double RobustLength(double v0, double v1) {
    // The larger magnitude must be the divisor, which keeps the squared ratio at or below 1: (3,
    // 4) gives 4 * sqrt(0.5625 + 1) = 5.
    if (std::abs(v0) < std::abs(v1)) std::swap(v0, v1);
    return std::abs(v0) * std::sqrt(square(v1) / square(v0) + 1);
}

double GetRoot(double r0, double z0, double z1, double g) {
    constexpr int kMaxHalvings = 100;
    const double m = r0 * z0;
    // h falls as s grows: it is at least 0 here, where the z1 term alone is 1, and at most 0 at
    // s1. For a point inside the ellipse (g < 0) s1 is 0, where h equals g.
    double s0 = z1 - 1;
    double s1 = g < 0 ? 0 : RobustLength(m, z1) - 1;
    double s = 0;
    for (int i = 0; i < kMaxHalvings; ++i) {
        s = (s0 + s1) / 2;
        // The midpoint has rounded to an end, so no double is left between them.
        if (s == s0 || s == s1) break;
        const double h = square(m / (s + r0)) + square(z1 / (s + 1)) - 1;
        if (h > 0) {
            s0 = s;
        } else if (h < 0) {
            s1 = s;
        } else {
            break;
        }
    }
    return s;
}

double DistancePointEllipse(double e0, double e1, double y0, double y1, double& x0, double& x1) {
    if (y1 <= 0) {
        const double n = e0 * y0;
        const double d = square(e0) - square(e1);
        // From e0 = 2, e1 = 1, y0 = 1: n = 2, d = 3, q = 2/3 and x0 = 4/3. From n = d on, and for
        // a circle (d = 0), the tip (e0, 0) is nearest.
        const double q = n < d ? n / d : 1;
        x0 = e0 * q;
        x1 = e1 * std::sqrt(1 - square(q));
    } else if (y0 <= 0) {
        x0 = 0;
        x1 = e1;
    } else {
        const double z0 = y0 / e0;
        const double z1 = y1 / e1;
        const double g = square(z0) + square(z1) - 1;
        const double r0 = square(e0 / e1);
        const double s = g == 0 ? 0 : GetRoot(r0, z0, z1, g);
        x0 = g == 0 ? y0 : r0 * y0 / (s + r0);
        x1 = y1 / (s + 1);
    }
    return std::sqrt(square(x0 - y0) + square(x1 - y1));
}

}  // namespace qlor::MathUtils
