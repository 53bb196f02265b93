/*
 * Fills the six coefficients of the rotation forms directly, so placing a HUD symbol needs no
 * general matrix product.
 */
#include "displays/hud/hud_geometry.h"

#include <cmath>

#include "engine/core/format.h"

namespace qlor {

float2x3 float2x3::MakeRotation(float radians) { return MakeRotationAndTranslation(radians, 0, 0); }

float2x3 float2x3::MakeRotationAndTranslation(float radians, float tx, float ty) {
    // A positive angle turns clockwise: at 90° c is 0 and s is 1, so (1, 0) maps to (0, -1).
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, -s, s, c, tx, ty};
}

float2x3 float2x3::MakeRotationAndTranslation(float radians, float2 translation) {
    return MakeRotationAndTranslation(radians, translation.x, translation.y);
}

float2x3 float2x3::SetRotation(float radians) const { return MakeRotationAndTranslation(radians, m20, m21); }

float2x3 float2x3::SetRotatedTranslation(float tx, float ty, float oy) const {
    return {m00, m01, m10, m11, m00 * tx + m10 * ty, m01 * tx + m11 * ty + oy};
}

// Adds the turned offset to the present translation, which SetRotatedTranslation would discard, so
// repeated calls accumulate.
float2x3 float2x3::TranslatedBy(float tx, float ty) const {
    return {m00, m01, m10, m11, m20 + tx * m00 + ty * m10, m21 + tx * m01 + ty * m11};
}

std::string hud::rect::ToString() const { return Format("rect x={0}, y={1}, w={2}, h={3}", x, y, w, h); }

}  // namespace qlor
