#include "displays/hud/hud_geometry.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/core/format.h"

namespace qlor {

float2x3 float2x3::inverse() const {
    const float d = determinant();
    if (d == 0) throw InvalidOperationError("Matrix is non invertible");
    return {m11 / d, -m01 / d, -m10 / d, m00 / d, (m10 * m21 - m11 * m20) / d, (m01 * m20 - m00 * m21) / d};
}

float2x3 float2x3::MakeRotation(float radians) { return MakeRotationAndTranslation(radians, 0, 0); }

float2x3 float2x3::MakeRotationAndTranslation(float radians, float tx, float ty) {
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

float2x3 float2x3::TranslatedBy(float tx, float ty) const {
    return {m00, m01, m10, m11, m20 + tx * m00 + ty * m10, m21 + tx * m01 + ty * m11};
}

std::string float2x3::ToString() const {
    return Format("({0}, {1}, {2}, {3}, {4}, {5}, )", m00, m01, m10, m11, m20, m21);
}

float2 operator*(const float2x3& m, float2 v) {
    return {v.x * m.m00 + v.y * m.m10 + m.m20, v.x * m.m01 + v.y * m.m11 + m.m21};
}

float2x3 operator*(const float2x3& l, const float2x3& r) {
    const float2 row0{l.m00, l.m01}, row1{l.m10, l.m11}, row2{l.m20, l.m21};
    return {row0 * r.m00 + row1 * r.m01, row0 * r.m10 + row1 * r.m11, row0 * r.m20 + row1 * r.m21 + row2};
}

vertex operator*(const float2x3& m, const vertex& v) { return {m * v.pos, v.uv}; }
triangle operator*(const float2x3& m, const triangle& t) { return {m * t.a, m * t.b, m * t.c}; }
quad operator*(const float2x3& m, const quad& q) { return {m * q.a, m * q.b, m * q.c, m * q.d}; }

std::string hud::rect::ToString() const { return Format("rect x={0}, y={1}, w={2}, h={3}", x, y, w, h); }

}  // namespace qlor
