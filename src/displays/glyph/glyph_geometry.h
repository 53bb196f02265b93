#pragma once

#include <string>

#include "displays/glyph/clip_geometry.h"

/// The value types of the glyph renderer of the cockpit pages: a 2D affine matrix in degrees and the vertices,
/// triangles and quads that its clipper works on. Page units are y up; every type here is a plain value.
namespace qlor::glyph {

/// A 2D affine map, (x, y) -> (m00·x + m10·y + m20, m01·x + m11·y + m21). A positive angle turns the x axis towards
/// -y: clockwise with y up. Unlike the HUD's matrix, angles are in degrees and `TranslatedBy` changes the matrix.
struct float2x3 : AffineMap {
    using AffineMap::AffineMap;
    constexpr float2x3() = default;

    static const float2x3 Identity;

    /// Throws InvalidOperationError "Matrix is non invertible" when the determinant is exactly 0.
    float2x3 inverse() const { return float2x3(Inverse()); }

    /// In place: a move along the matrix's own axes, as if times `Translation(tx, ty)`.
    void TranslatedBy(float tx, float ty);

    /// Rotates by `degrees`, then scales along the output axes, then translates.
    static float2x3 TRS(float tx, float ty, float degrees, float sx, float sy);
    static float2x3 TRS(float2 translation, float degrees, float2 scale);
    static float2x3 Translation(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }
    static float2x3 Translation(float2 translation) { return Translation(translation.x, translation.y); }
    static float2x3 Rotation(float degrees);
    static float2x3 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static float2x3 Scale(float s) { return Scale(s, s); }
    static float2x3 Scale(float2 scale) { return Scale(scale.x, scale.y); }

    /// The linear part alone applied to `v`.
    static float2 RotateScale(const float2x3& m, float2 v) {
        return {m.m00 * v.x + m.m10 * v.y, m.m01 * v.x + m.m11 * v.y};
    }

    bool operator==(const float2x3&) const = default;

private:
    explicit float2x3(const AffineMap& map) : AffineMap(map) {}
};

inline constexpr float2x3 float2x3::Identity{};

}  // namespace qlor::glyph
