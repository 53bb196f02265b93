#pragma once

#include <string>

#include "displays/glyph/clip_geometry.h"

namespace qlor {

/// The HUD's 2D affine map, (x, y) -> (x·m00 + y·m10 + m20, x·m01 + y·m11 + m21), in HUD units. Angles are radians and
/// a positive one turns clockwise in the y-up HUD plane, so the HUD passes its negated roll. Every operation returns a
/// new value; none changes its operand.
struct float2x3 : AffineMap {
    using AffineMap::AffineMap;
    constexpr float2x3() = default;

    static const float2x3 identity;

    /// Throws InvalidOperationError "Matrix is non invertible" when the determinant is exactly 0.
    float2x3 inverse() const { return float2x3(Inverse()); }

    static float2x3 MakeRotation(float radians);
    static float2x3 MakeRotationAndTranslation(float radians, float tx, float ty);
    static float2x3 MakeRotationAndTranslation(float radians, float2 translation);
    static float2x3 MakeTranslation(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }
    static float2x3 MakeTranslation(float2 translation) { return MakeTranslation(translation.x, translation.y); }

    /// With the linear part of `MakeRotation(radians)`, keeping the translation.
    float2x3 SetRotation(float radians) const;
    /// With the translation replaced.
    float2x3 SetTranslation(float tx, float ty) const { return {m00, m01, m10, m11, tx, ty}; }
    float2x3 SetTranslation(float2 translation) const { return SetTranslation(translation.x, translation.y); }
    /// With the translation (tx, ty) turned by the linear part, then moved up by `oy`.
    float2x3 SetRotatedTranslation(float tx, float ty, float oy) const;
    float2x3 SetRotatedTranslation(float2 translation) const {
        return SetRotatedTranslation(translation.x, translation.y, 0);
    }
    /// This matrix times a translation: a move along its own axes.
    float2x3 TranslatedBy(float tx, float ty) const;
    float2x3 TranslatedBy(float2 translation) const { return TranslatedBy(translation.x, translation.y); }

    bool operator==(const float2x3&) const = default;

private:
    explicit float2x3(const AffineMap& map) : AffineMap(map) {}
};

inline constexpr float2x3 float2x3::identity{};

namespace hud {

/// A cell of the HUD font atlas, in fractions of it: (x, y) is its top-left corner, from the left and *top* edges.
struct rect {
    float x = 0, y = 0, w = 0, h = 0;

    /// Centred on the origin, 2w by 2h, with uv measured from the atlas's bottom.
    quad asQuad() const {
        return {
            {{-w, h}, {x, 1 - y}}, {{w, h}, {x + w, 1 - y}}, {{w, -h}, {x + w, 1 - y - h}}, {{-w, -h}, {x, 1 - y - h}}};
    }
    /// "rect x={0}, y={1}, w={2}, h={3}".
    std::string ToString() const;
};

}  // namespace hud
}  // namespace qlor
