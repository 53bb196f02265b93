#pragma once

#include <array>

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
