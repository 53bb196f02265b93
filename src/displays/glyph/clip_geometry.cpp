/*
 * Supplies the arithmetic behind triangle clipping and 2D placement. ClipTriangle maps a triangle
 * into an edge's space with ClipMap, orders it with forClipping, cuts it with Lerp and maps the
 * pieces back. Scaling changes positions only and leaves the atlas coordinates alone.
 */
#include "displays/glyph/clip_geometry.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/format.h"

namespace qlor {

std::string AffineMap::ToString() const {
    return Format("({0}, {1}, {2}, {3}, {4}, {5}, )", m00, m01, m10, m11, m20, m21);
}

AffineMap AffineMap::Inverse() const {
    const float d = determinant();
    if (d == 0) throw InvalidOperationError("Matrix is non invertible");
    // The last two numbers undo the translation: scale 2 with translation (4, 6) inverts to scale
    // 0.5 with translation (-2, -3).
    return {m11 / d, -m01 / d, -m10 / d, m00 / d, (m10 * m21 - m11 * m20) / d, (m01 * m20 - m00 * m21) / d};
}

vertex vertex::Lerp(const vertex& a, const vertex& b, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return {a.pos + (b.pos - a.pos) * s, a.uv + (b.uv - a.uv) * s};
}

// Negation turns a maximum into a minimum, so x <= 5 becomes -x >= -5. Each mapping but X_MIN
// reverses the winding, and applying it again restores it.
vertex vertex::ClipMap(ClippingBoundary clippingBoundary) const {
    switch (clippingBoundary) {
        case ClippingBoundary::X_MIN: return *this;
        case ClippingBoundary::X_MAX: return {{-pos.x, pos.y}, uv};
        case ClippingBoundary::Y_MIN: return {{pos.y, pos.x}, uv};
        case ClippingBoundary::Y_MAX: return {{-pos.y, -pos.x}, uv};
        default: throw ArgumentError("Illigal clippingEdge");
    }
}

vertex operator*(float s, const vertex& v) { return {v.pos * s, v.uv}; }
vertex operator*(const vertex& v, float s) { return s * v; }

// With the greatest x in c, a triangle whose c is outside is wholly outside.
triangle triangle::forClipping() const {
    if (c.pos.x >= a.pos.x && c.pos.x >= b.pos.x) return *this;
    if (a.pos.x >= b.pos.x && a.pos.x >= c.pos.x) return {b, c, a};
    return {c, a, b};
}

triangle operator*(float s, const triangle& t) { return {s * t.a, s * t.b, s * t.c}; }
triangle operator*(const triangle& t, float s) { return s * t; }

quad::quad(float4 r, float scale)
    : a({-r.z * scale, r.w * scale}, {r.x, r.y + r.w}),
      b({r.z * scale, r.w * scale}, {r.x + r.z, r.y + r.w}),
      c({r.z * scale, -r.w * scale}, {r.x + r.z, r.y}),
      d({-r.z * scale, -r.w * scale}, {r.x, r.y}) {}

quad operator*(float s, const quad& q) { return {s * q.a, s * q.b, s * q.c, s * q.d}; }
quad operator*(const quad& q, float s) { return s * q; }

}  // namespace qlor
