#pragma once

#include <array>
#include <concepts>
#include <string>

#include "engine/math/math.h"

/// What the two triangle clippers of the cockpit, the pages' and the HUD's, share: vertices, triangles and quads in
/// a y-up plane, and the clipping of a triangle against up to four edges of a window.
namespace qlor {

/// The stages of the clipper, in order; NONE follows the last edge.
enum class ClippingBoundary { X_MIN = 0, X_MAX = 1, Y_MIN = 2, Y_MAX = 3, NONE = 4 };

struct vertex {
    float2 pos{0};
    float2 uv{0};  ///< atlas coordinates

    constexpr vertex() = default;
    constexpr vertex(float2 pos, float2 uv) : pos(pos), uv(uv) {}
    constexpr vertex(float x, float y, float u, float v) : pos(x, y), uv(u, v) {}

    /// Position and uv from a to b, with s clamped to 0..1.
    static vertex Lerp(const vertex& a, const vertex& b, float s);
    /// Into the space where the edge's inside is x >= bound: X_MIN (x, y), X_MAX (-x, y), Y_MIN (y, x),
    /// Y_MAX (-y, -x). Each is its own inverse. Throws ArgumentError "Illigal clippingEdge" for any other stage.
    vertex ClipMap(ClippingBoundary clippingBoundary) const;

    bool operator==(const vertex&) const = default;
};

vertex operator*(float s, const vertex& v);
vertex operator*(const vertex& v, float s);

struct triangle {
    vertex a, b, c;

    triangle ClipMap(ClippingBoundary clippingBoundary) const {
        return {a.ClipMap(clippingBoundary), b.ClipMap(clippingBoundary), c.ClipMap(clippingBoundary)};
    }
    /// Turned cyclically, keeping the winding, so that `c` has the greatest x.
    triangle forClipping() const;

    bool operator==(const triangle&) const = default;
};

triangle operator*(float s, const triangle& t);
triangle operator*(const triangle& t, float s);

/// Upper left, upper right, lower right, lower left, with y up.
struct quad {
    vertex a, b, c, d;

    constexpr quad(vertex a, vertex b, vertex c, vertex d) : a(a), b(b), c(c), d(d) {}
    /// Centred on the origin, 2·width·scale by 2·height·scale, showing the atlas rectangle `r` (x, y, width, height)
    /// with y up.
    quad(float4 r, float scale);

    triangle triangle0() const { return {a, b, d}; }
    triangle triangle1() const { return {c, d, b}; }
};

quad operator*(float s, const quad& q);
quad operator*(const quad& q, float s);

/// The six numbers of a 2D affine map, (x, y) -> (m00·x + m10·y + m20, m01·x + m11·y + m21), and what the pages' and
/// the HUD's matrices do alike; they differ in their angles and in how they change.
struct AffineMap {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, m20 = 0, m21 = 0;

    constexpr AffineMap() = default;
    constexpr AffineMap(float m00, float m01, float m10, float m11, float m20, float m21)
        : m00(m00), m01(m01), m10(m10), m11(m11), m20(m20), m21(m21) {}
    constexpr AffineMap(float2 row0, float2 row1, float2 row2)
        : m00(row0.x), m01(row0.y), m10(row1.x), m11(row1.y), m20(row2.x), m21(row2.y) {}

    float determinant() const { return m00 * m11 - m10 * m01; }

    /// "(m00, m01, m10, m11, m20, m21, )".
    std::string ToString() const;

    bool operator==(const AffineMap&) const = default;

protected:
    /// Throws InvalidOperationError "Matrix is non invertible" when the determinant is exactly 0.
    AffineMap Inverse() const;
};

template <std::derived_from<AffineMap> Map>
float2 operator*(const Map& m, float2 v) {
    return {m.m00 * v.x + m.m10 * v.y + m.m20, m.m01 * v.x + m.m11 * v.y + m.m21};
}
/// Applies `r` first.
template <std::derived_from<AffineMap> Map>
Map operator*(const Map& l, const Map& r) {
    const float2 row0{l.m00, l.m01}, row1{l.m10, l.m11}, row2{l.m20, l.m21};
    return {row0 * r.m00 + row1 * r.m01, row0 * r.m10 + row1 * r.m11, row0 * r.m20 + row1 * r.m21 + row2};
}
template <std::derived_from<AffineMap> Map>
vertex operator*(const Map& m, const vertex& v) {
    return {m * v.pos, v.uv};
}
template <std::derived_from<AffineMap> Map>
triangle operator*(const Map& m, const triangle& t) {
    return {m * t.a, m * t.b, m * t.c};
}
template <std::derived_from<AffineMap> Map>
quad operator*(const Map& m, const quad& q) {
    return {m * q.a, m * q.b, m * q.c, m * q.d};
}

/// A clip bound at or below this, or NaN, switches its edge off.
inline constexpr float MIN_CLIP = -1e9f;

/// One bound per edge X_MIN, X_MAX, Y_MIN, Y_MAX, each in the edge's clip space (see `vertex::ClipMap`): minimum x,
/// -maximum x, minimum y, -maximum y.
using ClippingBounds = std::array<float, 4>;

/// Cuts `t` by the edges from `stage` on and hands what remains to `append`, as triangles with the winding of `t`. A
/// vertex on an edge counts as inside; new vertices lie on the edges, their uv interpolated with the position.
template <class Append>
void ClipTriangle(const triangle& t, ClippingBoundary stage, const ClippingBounds& bounds, Append&& append) {
    if (stage == ClippingBoundary::NONE) {
        append(t);
        return;
    }
    const auto next = ClippingBoundary(int(stage) + 1);
    const float bound = bounds[size_t(stage)];
    if (!(bound > MIN_CLIP)) return ClipTriangle(t, next, bounds, append);  // off, or NaN: open

    const triangle p = t.ClipMap(stage).forClipping();
    const vertex &p0 = p.a, &p1 = p.b, &p2 = p.c;
    const auto onEdge = [bound](const vertex& outside, const vertex& inside) {
        return vertex::Lerp(outside, inside, (outside.pos.x - bound) / (outside.pos.x - inside.pos.x));
    };
    const auto pass = [&](const triangle& clipped) { ClipTriangle(clipped.ClipMap(stage), next, bounds, append); };
    const bool inside0 = p0.pos.x >= bound, inside1 = p1.pos.x >= bound;
    if (p2.pos.x < bound) return;
    if (inside0 && inside1) return ClipTriangle(t, next, bounds, append);
    if (!inside0 && !inside1) return pass({onEdge(p0, p2), onEdge(p1, p2), p2});
    if (inside0) {
        const vertex r0 = onEdge(p1, p0), r1 = onEdge(p1, p2);
        pass({r1, p2, p0});
        pass({r0, r1, p0});
        return;
    }
    const vertex s1 = onEdge(p0, p1), s2 = onEdge(p0, p2);
    pass({s1, p1, p2});
    pass({s2, s1, p2});
}

}  // namespace qlor
