#include "displays/glyph/glyph_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/format.h"

namespace qlor::glyph {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

float2x3 float2x3::inverse() const {
    const float d = determinant();
    if (d == 0) throw InvalidOperationError("Matrix is non invertible");
    return {m11 / d, -m01 / d, -m10 / d, m00 / d, (m10 * m21 - m11 * m20) / d, (m01 * m20 - m00 * m21) / d};
}

void float2x3::TranslatedBy(float tx, float ty) {
    m20 += m00 * tx + m10 * ty;
    m21 += m01 * tx + m11 * ty;
}

float2x3 float2x3::TRS(float tx, float ty, float degrees, float sx, float sy) {
    const float r = degrees * kRadiansPerDegree;
    return {std::cos(r) * sx, -std::sin(r) * sy, std::sin(r) * sx, std::cos(r) * sy, tx, ty};
}

float2x3 float2x3::TRS(float2 translation, float degrees, float2 scale) {
    return TRS(translation.x, translation.y, degrees, scale.x, scale.y);
}

float2x3 float2x3::Rotation(float degrees) {
    const float r = degrees * kRadiansPerDegree;
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
}

std::string float2x3::ToString() const {
    return Format("({0}, {1}, {2}, {3}, {4}, {5}, )", m00, m01, m10, m11, m20, m21);
}

float2 operator*(const float2x3& m, float2 v) {
    return {m.m00 * v.x + m.m10 * v.y + m.m20, m.m01 * v.x + m.m11 * v.y + m.m21};
}

float2x3 operator*(const float2x3& l, const float2x3& r) {
    const float2 row0{l.m00, l.m01}, row1{l.m10, l.m11}, row2{l.m20, l.m21};
    return {row0 * r.m00 + row1 * r.m01, row0 * r.m10 + row1 * r.m11, row0 * r.m20 + row1 * r.m21 + row2};
}

vertex operator*(const float2x3& m, const vertex& v) { return {m * v.pos, v.uv}; }
triangle operator*(const float2x3& m, const triangle& t) { return {m * t.a, m * t.b, m * t.c}; }
quad operator*(const float2x3& m, const quad& q) { return {m * q.a, m * q.b, m * q.c, m * q.d}; }

}  // namespace qlor::glyph
