/*
 * Computes gradient noise by adding up the fading ramps of the N + 1 corners of the simplex around
 * a point. One template, Noise, does this for every dimension; the lattice constants come from a
 * table and the gradient function is a template argument. The functions with derivatives call it
 * and unpack its vector, and those that return only a value call these and discard the rest. All
 * tables are constant and nothing is kept between calls, so equal input gives equal output.
 */
#include "foundation/numeric/simplex_noise.h"

#include <array>
#include <tuple>

#include <glm/ext/vector_float1.hpp>

#include "engine/math/math.h"

namespace qlor::SimplexNoise {
namespace {

/// Perlin's reference permutation.
constexpr std::uint8_t perm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr float2 grad2lut[8] = {{-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}};

// The last four entries repeat earlier ones, which fills the table to 16 so that a mask can pick
// the entry instead of a division by 12.
constexpr float3 grad3lut[16] = {{1, 0, 1},   {0, 1, 1},   {-1, 0, 1}, {0, -1, 1}, {1, 0, -1}, {0, 1, -1},
                                 {-1, 0, -1}, {0, -1, -1}, {1, -1, 0}, {1, 1, 0},  {-1, 1, 0}, {-1, -1, 0},
                                 {1, 0, 1},   {-1, 0, 1},  {0, 1, -1}, {0, -1, -1}};

// For N dimensions, F = (sqrt(N + 1) - 1) / N skews the simplex grid onto whole-number cells and G
// = (1 - 1 / sqrt(N + 1)) / N undoes it. The two must match: for N = 3 they are (2 - 1) / 3 and (1
// - 1/2) / 3.
constexpr float F2 = 0.36602540f, G2 = 0.21132487f;
constexpr float F3 = 1.0f / 3, G3 = 1.0f / 6;
constexpr float F4 = 0.30901700f, G4 = 0.13819660f;

template <int N>
using Vector = glm::vec<N, float>;

// A slope from 1 to 8 with a sign: hash 13 has low bits 5 and bit 8 set, which gives -6.
Vector<1> grad1(int hash) { return Vector<1>(static_cast<float>(1 + (hash & 7)) * (hash & 8 ? -1 : 1)); }
float2 grad2(int hash) { return grad2lut[hash & 7]; }
float3 grad3(int hash) { return grad3lut[hash & 15]; }

/// Two bits place the zero; the other three are the signs of the rest, from the left.
float4 grad4(int hash) {
    // Hash 13 is binary 01101: the upper two bits put the zero on axis 1, and the signs 1, 0, 1
    // give (-1, 0, 1, -1).
    float4 gradient(0);
    for (int axis = 0, sign = 4; axis < 4; ++axis) {
        if (axis == (hash >> 3 & 3)) continue;
        gradient[axis] = hash & sign ? -1 : 1;
        // Shifted only for an axis that used its bit, so the skipped axis costs none.
        sign >>= 1;
    }
    return gradient;
}

/// What differs between the dimensions.
struct Lattice {
    float skew, unskew, radiusSquared, scale;
};

// Indexed by N - 1. One dimension needs no skew, as its cells are plain unit intervals.
constexpr Lattice kLattices[] = {{0, 0, 1, 0.395f}, {F2, G2, 0.5f, 40}, {F3, G3, 0.6f, 28}, {F4, G4, 0.6f, 27}};

/// How many of the other offsets each one beats. The walk across the simplex steps along the highest rank first.
template <int N>
std::array<int, N> Ranks(const Vector<N>& offset) {
    // Each pair awards exactly one point, even on a tie, so the ranks are a permutation of 0 to N
    // - 1: (0.2, 0.5, 0.1) gives 1, 2, 0. The walk in Noise relies on this to move one more axis
    // at each step.
    std::array<int, N> ranks{};
    for (int a = 0; a < N; ++a) {
        for (int b = a + 1; b < N; ++b) {
            // A tie goes to the lower axis in three dimensions and to the higher axis in the
            // others.
            const bool firstWins = N == 3 ? offset[a] >= offset[b] : offset[a] > offset[b];
            ++ranks[firstWins ? a : b];
        }
    }
    return ranks;
}

template <int N, auto Gradient>
float Noise(const Vector<N>& point, Vector<N>& derivative) {
    constexpr Lattice kLattice = kLattices[N - 1];

    float sum = 0;
    for (int axis = 0; axis < N; ++axis) sum += point[axis];
    std::array<unsigned, N> cell;
    Vector<N> corner;
    float cornerSum = 0;
    for (int axis = 0; axis < N; ++axis) {
        // The skewed point's whole-number part names its cell. It is kept as an unsigned number
        // for hashing, and as a float to find the corner's position.
        const int index = FASTFLOOR(point[axis] + sum * kLattice.skew);
        cell[axis] = index;
        cornerSum += corner[axis] = static_cast<float>(index);
    }
    // Moves the cell's corner back to unskewed space; `first` is the point as seen from there.
    const Vector<N> first = point - (corner - cornerSum * kLattice.unskew);
    const std::array<int, N> ranks = Ranks<N>(first);

    float value = 0;
    // Only added to below, so it must start at 0 whatever the caller's vector holds.
    derivative = Vector<N>(0);
#pragma GCC unroll 5
    // Visits the corners from the cell's origin (0 steps) to its opposite corner (N steps). With
    // ranks 1, 0 the middle corner has stepped along axis 0 only.
    for (int steps = 0; steps <= N; ++steps) {
        Vector<N> d;
        unsigned hash = 0;
#pragma GCC unroll 4
        for (int axis = N - 1; axis >= 0; --axis) {
            const int step = ranks[axis] >= N - steps;
            // A step of 1 in skewed space moves every axis back by `unskew`, hence the last term.
            d[axis] = first[axis] - static_cast<float>(step) + static_cast<float>(steps) * kLattice.unskew;
            // Chains the axes from last to first, each result shifting the next lookup. The mask
            // wraps cells modulo 256, negative ones too: cell -1 uses entry 255.
            hash = perm[(cell[axis] + step + hash) & 255];
        }
        const float t = kLattice.radiusSquared - glm::dot(d, d);
        // The corner is out of range. Value and derivative both carry a power of t, so they reach
        // 0 at this edge without a jump.
        if (t < 0) continue;
        const Vector<N> g = Gradient(static_cast<int>(hash));
        const float t3 = t * t * t;
        value += t3 * t * glm::dot(g, d);
        // The product rule on t^4 * dot(g, d): t changes by -2d, which turns 4 * t^3 into -8 * t^3
        // * d, and the ramp itself adds t^4 * g.
        derivative += -8 * t3 * glm::dot(g, d) * d + t3 * t * g;
    }
    derivative *= kLattice.scale;
    return value * kLattice.scale;
}

}  // namespace

// -1.5 becomes -1 - 1 = -2, but -2 becomes -3. Noise copes with this: for x = 0 in one dimension
// the cell is -1, and the point lies on that cell's far corner with offset 0.
int FASTFLOOR(float x) { return ToInt(x > 0 ? x : std::ceil(x) - 1.0); }

float sdnoise1(float x, float& dnoise_dx) {
    Vector<1> d;
    const float value = Noise<1, grad1>(Vector<1>(x), d);
    dnoise_dx = d.x;
    return value;
}

float sdnoise2(float x, float y, float& dnoise_dx, float& dnoise_dy) {
    float2 d;
    const float value = Noise<2, grad2>({x, y}, d);
    std::tie(dnoise_dx, dnoise_dy) = std::tie(d.x, d.y);
    return value;
}

float sdnoise3(float x, float y, float z, float& dnoise_dx, float& dnoise_dy, float& dnoise_dz) {
    float3 d;
    const float value = Noise<3, grad3>({x, y, z}, d);
    std::tie(dnoise_dx, dnoise_dy, dnoise_dz) = std::tie(d.x, d.y, d.z);
    return value;
}

float sdnoise4(float x, float y, float z, float w, float& dnoise_dx, float& dnoise_dy, float& dnoise_dz,
               float& dnoise_dw) {
    float4 d;
    const float value = Noise<4, grad4>({x, y, z, w}, d);
    std::tie(dnoise_dx, dnoise_dy, dnoise_dz, dnoise_dw) = std::tie(d.x, d.y, d.z, d.w);
    return value;
}

float sdnoise1(float x) {
    float unused;
    return sdnoise1(x, unused);
}

float sdnoise2d(float x, float y) {
    float unused;
    // Both derivatives go into the same variable, where the second overwrites the first; neither
    // is read.
    return sdnoise2(x, y, unused, unused);
}

float sdnoise3d(float x, float y, float z) {
    float unused;
    return sdnoise3(x, y, z, unused, unused, unused);
}

float sdnoise4d(float x, float y, float z, float w) {
    float unused;
    return sdnoise4(x, y, z, w, unused, unused, unused, unused);
}

}  // namespace qlor::SimplexNoise
