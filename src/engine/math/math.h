#pragma once

/// Vectors, rotations and the scalar helpers that go with them.
///
/// The scene is left-handed: x right, y up, z forward. A positive rotation is clockwise when seen from the tip of its
/// axis, so a positive yaw turns +z toward +x and a positive turn about x lowers the nose. Angles are degrees unless a
/// name says otherwise. Matrices are column-major and multiply column vectors.

#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qlor {

// None of these initialises itself: write `float3 v{0}` and `quaternion q = kNoRotation`.
using float2 = glm::vec2;
using float3 = glm::vec3;
using float4 = glm::vec4;
using double2 = glm::dvec2;
using double3 = glm::dvec3;
using double4 = glm::dvec4;
using int2 = glm::ivec2;
using int3 = glm::ivec3;
using int4 = glm::ivec4;
using float3x3 = glm::mat3;
using float4x4 = glm::mat4;
using quaternion = glm::quat;  ///< Constructed as (w, x, y, z).

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr float3 kRight{1, 0, 0};
inline constexpr float3 kUp{0, 1, 0};
inline constexpr float3 kForward{0, 0, 1};
inline constexpr quaternion kNoRotation{1, 0, 0, 0};

/// A NaN passes through, and reversed limits are not an error.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

template <class T>
constexpr T LerpUnclamped(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

/// `t` is limited to 0..1.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

/// Where `value` lies between `a` and `b`, limited to 0..1; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0 : Clamp01((value - a) / (b - a)); }

/// Steps toward `target` by at most `maxDelta`.
constexpr float MoveToward(float value, float target, float maxDelta) {
    return value + Clamp(target - value, -maxDelta, maxDelta);
}

/// The same angle in [0, 360).
float Wrap360(float degrees);
/// The same angle in (-180, 180].
float Wrap180(float degrees);

/// Drops the fraction. Saturates, and gives 0 for NaN, where a cast would be undefined.
constexpr int ToInt(double value) { return value != value ? 0 : static_cast<int>(Clamp(value, INT32_MIN, INT32_MAX)); }

/// The unit vector, or zero for a vector too short to have a direction.
template <class Vector>
Vector SafeNormalize(const Vector& v) {
    const auto length = glm::length(v);
    return length > 1e-15f ? v / length : Vector(0);
}

/// The vector, shortened to `maxLength` if it is longer.
template <class Vector>
Vector ClampLength(const Vector& v, float maxLength) {
    const auto length = glm::length(v);
    return length > maxLength ? v * (maxLength / length) : v;
}

inline bool IsFinite(const float3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The unsigned angle between two directions, 0..180.
float AngleBetween(const float3& a, const float3& b);

quaternion AngleAxis(float degrees, const float3& unitAxis);

/// Turns about z, then x, then y.
quaternion FromEuler(const float3& degrees);
inline quaternion FromEuler(float x, float y, float z) { return FromEuler({x, y, z}); }
/// The inverse of FromEuler, each angle in [0, 360).
float3 ToEuler(const quaternion& rotation);

/// The rotation that takes the three axes to these orthonormal ones.
quaternion FromAxes(const float3& right, const float3& up, const float3& forward);
/// Points +z along `forward` with +y as near `up` as it can be. The identity for a zero `forward`.
quaternion LookRotation(const float3& forward, const float3& up = kUp);
/// The shortest rotation from one direction to another.
quaternion RotationBetween(const float3& from, const float3& to);

/// Along the shorter arc; `t` outside 0..1 extrapolates.
quaternion SlerpUnclamped(const quaternion& a, const quaternion& b, float t);
inline quaternion Slerp(const quaternion& a, const quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

/// A cheaper Slerp for rotations that are close: a straight blend along the shorter way, normalised.
inline quaternion Nlerp(const quaternion& a, const quaternion& b, float t) {
    return normalize(a * (1 - Clamp01(t)) + b * std::copysign(Clamp01(t), dot(a, b)));
}

/// Scales, then rotates, then translates.
float4x4 ComposeMatrix(const float3& position, const quaternion& rotation, const float3& scale = float3(1));

inline float3 TransformPoint(const float4x4& matrix, const float3& point) { return matrix * float4(point, 1); }
inline float3 TransformVector(const float4x4& matrix, const float3& vector) { return matrix * float4(vector, 0); }

/// A position and an orientation, without scale.
struct Pose {
    float3 position{0};
    quaternion rotation = kNoRotation;

    float3 operator*(const float3& point) const { return position + rotation * point; }
    Pose operator*(const Pose& child) const { return {*this * child.position, rotation * child.rotation}; }
    Pose Inverse() const { return {glm::conjugate(rotation) * -position, glm::conjugate(rotation)}; }
};

struct Ray {
    float3 origin{0};
    float3 direction = kForward;  ///< Unit length.

    float3 At(float distance) const { return origin + direction * distance; }
};

/// Red, green, blue and straight alpha, nominally 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color From(const float3& rgb, float alpha = 1) { return {rgb.x, rgb.y, rgb.z, alpha}; }
    static constexpr Color From(const float4& rgba) { return {rgba.x, rgba.y, rgba.z, rgba.w}; }
    constexpr float3 Rgb() const { return {r, g, b}; }
    constexpr float4 Rgba() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr bool operator==(const Color&) const = default;
};

/// A colour of four bytes.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr bool operator==(const Color32&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

}  // namespace qlor
