/*
 * Builds and moves 2D affine matrices, converting angles from degrees to the radians that std::cos
 * and std::sin take.
 */
#include "displays/glyph/glyph_geometry.h"

#include <cmath>

namespace qlor::glyph {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

void float2x3::TranslatedBy(float tx, float ty) {
    m20 += m00 * tx + m10 * ty;
    m21 += m01 * tx + m11 * ty;
}

float2x3 float2x3::TRS(float tx, float ty, float degrees, float sx, float sy) {
    const float r = degrees * kRadiansPerDegree;
    // sx multiplies both terms of the output x and sy both of the output y, so at 90 degrees the x
    // axis lands on (0, -sy).
    return {std::cos(r) * sx, -std::sin(r) * sy, std::sin(r) * sx, std::cos(r) * sy, tx, ty};
}

float2x3 float2x3::TRS(float2 translation, float degrees, float2 scale) {
    return TRS(translation.x, translation.y, degrees, scale.x, scale.y);
}

float2x3 float2x3::Rotation(float degrees) {
    const float r = degrees * kRadiansPerDegree;
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
}

}  // namespace qlor::glyph
