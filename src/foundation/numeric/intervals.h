#pragma once

/// Three families of small value types over scalars and the vectors of engine/math: exact whole-value comparisons,
/// closed intervals (boxes, for vectors) and per-component affine maps. All are pure and allocate nothing but their
/// text.

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/format.h"
#include "engine/math/math.h"

namespace qlor {

namespace intervals_detail {

template <class T>
concept Vector = requires {
    T::length();
};

template <class T>
constexpr int Components() {
    if constexpr (Vector<T>) {
        return T::length();
    } else {
        return 1;
    }
}

template <class T>
constexpr auto& Component(T& value, int i) {
    if constexpr (Vector<std::remove_const_t<T>>) {
        return value[i];
    } else {
        return value;
    }
}

/// Whether `relation` holds between every pair of components.
template <class T, class Relation>
constexpr bool All(const T& a, const T& b, Relation relation) {
    for (int i = 0; i < Components<T>(); ++i) {
        if (!relation(Component(a, i), Component(b, i))) return false;
    }
    return true;
}

template <class T>
constexpr T PerComponent(const T& a, const T& b, auto pick) {
    T result = a;
    for (int i = 0; i < Components<T>(); ++i) Component(result, i) = pick(Component(a, i), Component(b, i));
    return result;
}

/// A scalar's standard hash; a vector's combines its components' in order.
template <class T>
std::size_t Hash(const T& value) {
    if constexpr (Vector<T>) {
        std::size_t hash = 0;
        for (int i = 0; i < T::length(); ++i) hash = hash * 31 + std::hash<typename T::value_type>()(value[i]);
        return hash;
    } else {
        return std::hash<T>()(value);
    }
}

}  // namespace intervals_detail

// Exact comparisons: true when the relation holds for every component (NE: when any component differs). They are not
// each other's negations: (1, 3) is neither LT nor GE (2, 2). A NaN component makes all but NE false.

template <class T>
constexpr bool EQ(const T& self, const T& value) {
    return intervals_detail::All(self, value, std::equal_to<>());
}
template <class T>
constexpr bool NE(const T& self, const T& value) {
    return !EQ(self, value);
}
template <class T>
constexpr bool LT(const T& self, const T& value) {
    return intervals_detail::All(self, value, std::less<>());
}
template <class T>
constexpr bool LE(const T& self, const T& value) {
    return intervals_detail::All(self, value, std::less_equal<>());
}
template <class T>
constexpr bool GT(const T& self, const T& value) {
    return intervals_detail::All(self, value, std::greater<>());
}
template <class T>
constexpr bool GE(const T& self, const T& value) {
    return intervals_detail::All(self, value, std::greater_equal<>());
}

/// A closed interval from `min` to `max` (a box, for vectors). Nothing is checked: an inverted range is kept as given,
/// and is what `Intersection` returns for ranges that do not meet.
template <class T>
struct Range {
    using Element = std::remove_cvref_t<decltype(intervals_detail::Component(std::declval<T&>(), 0))>;

    T min;
    T max;

    constexpr Range(const T& min, const T& max) : min(min), max(max) {}

    static constexpr Range MakeWithMinMax(const T& min, const T& max) { return {min, max}; }
    /// From any two opposite corners.
    static constexpr Range MakeWithCorners(const T& a, const T& b) {
        return {intervals_detail::PerComponent(a, b, [](auto x, auto y) { return x < y ? x : y; }),
                intervals_detail::PerComponent(a, b, [](auto x, auto y) { return x < y ? y : x; })};
    }
    static constexpr Range MakeWithOriginSize(const T& origin, const T& size) { return {origin, origin + size}; }
    static constexpr Range Intersection(const Range& a, const Range& b) {
        return {intervals_detail::PerComponent(a.min, b.min, [](auto x, auto y) { return x < y ? y : x; }),
                intervals_detail::PerComponent(a.max, b.max, [](auto x, auto y) { return x < y ? x : y; })};
    }

    constexpr T origin() const { return min; }
    constexpr T size() const { return max - min; }
    constexpr T center() const requires std::floating_point<Element> { return (max + min) * static_cast<Element>(0.5); }

    constexpr bool Contains(const T& f) const { return LE(min, f) && LE(f, max); }
    constexpr bool Contains(const Range& r) const { return GE(r.min, min) && LE(r.max, max); }
    /// Ranges that touch intersect.
    constexpr bool Intersects(const Range& r) const { return LE(r.min, max) && GE(r.max, min); }

    constexpr bool operator==(const Range& other) const { return min == other.min && max == other.max; }
    std::size_t GetHashCode() const { return intervals_detail::Hash(min) ^ intervals_detail::Hash(max); }
    /// "[min,max]", each in its usual form: "[2,5]", "[(0, 0),(4, 4)]".
    std::string ToString() const { return Format("[{0},{1}]", min, max); }
};

using floatRange = Range<float>;
using float2Range = Range<float2>;
using float3Range = Range<float3>;
using doubleRange = Range<double>;
using double2Range = Range<double2>;
using double3Range = Range<double3>;
using intRange = Range<int>;
using int2Range = Range<int2>;
using int3Range = Range<int3>;

/// The per-component map v ↦ scale · v + offset. Nothing is checked: a zero scale gives infinities or NaN on the way
/// back.
template <class T>
struct OffsetScale {
    T offset;
    T scale;

    constexpr OffsetScale(const T& offset, const T& scale) : offset(offset), scale(scale) {}

    constexpr T Transform(const T& v) const { return scale * v + offset; }
    constexpr T InvTransform(const T& v) const { return (v - offset) / scale; }
    /// The map whose Transform is this one's InvTransform.
    constexpr OffsetScale Inverse() const {
        const T inverseScale = T(1) / scale;
        return {-offset * inverseScale, inverseScale};
    }

    std::string ToString() const { return Format("(offset={0} scale={1})", offset, scale); }
};

using floatOffsetScale = OffsetScale<float>;
using float2OffsetScale = OffsetScale<float2>;
using float3OffsetScale = OffsetScale<float3>;
using float4OffsetScale = OffsetScale<float4>;
using doubleOffsetScale = OffsetScale<double>;
using double2OffsetScale = OffsetScale<double2>;
using double3OffsetScale = OffsetScale<double3>;
using double4OffsetScale = OffsetScale<double4>;

}  // namespace qlor
