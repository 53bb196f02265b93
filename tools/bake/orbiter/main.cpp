// Models the orbiter: a lofted fuselage, a double-delta wing, a fin with a split rudder, a body flap, three engine
// bells, the gear and its doors, and the drag chute with its nine shapes. Writes orbiter.glb with one texture, painted
// here: a light quilted top, a dark tiled underside and the flight-deck windows.
//
// Every root node is named after the vehicle object that it dresses and stands at that object's pivot, in body axes
// (metres; x right, y up, z forward; the origin is the centre of mass). Its geometry is in the pose that the object
// has at rest: surfaces neutral, gear down, doors open.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "bake/common/model_builder.h"
#include "bake/common/orbiter_hull.h"
#include "bake/common/recipe.h"
#include "engine/core/error.h"
#include "engine/math/math.h"
#include "engine/render/image.h"
#include "engine/render/model/model.h"

namespace {

using qlor::float2;
using qlor::float3;
using qlor::float4;
using qlor::MeshData;
using qlor::Model;
using Builder = qlor::bake::MeshBuilder;
using qlor::bake::hull::Chine;
using qlor::bake::hull::kNoseZ;
using qlor::bake::hull::kTailZ;
using qlor::bake::hull::Section;
using qlor::bake::hull::SectionAt;
using qlor::bake::hull::SkinPoint;
constexpr float kPi = std::numbers::pi_v<float>;

// Materials, in the model's order.
enum Surface { kHull, kMetal, kTire, kCanopy, kSurfaceCount };

constexpr int kTexels = 1024;
constexpr float kHingeZ = -9.55f;       ///< the elevons' hinge line
constexpr float kElevonTailZ = -11.4f;  ///< their trailing edge
constexpr float kWingMeanY = -1.7f;
constexpr float kRudderHingeZ = -13.5f;
constexpr float kRudderTailZ = -15.6f;
constexpr float kFinRootY = 2.6f;
constexpr float kFinTopY = 11.6f;

// --- Shapes --------------------------------------------------------------------------------------------------------

/// The wing's leading edge: a strake swept 81° into the main edge swept 45°.
float LeadingEdgeZ(float x) {
    constexpr float strakeRootX = 2.4f, strakeRootZ = 11.5f, kneeX = 4.4f, kneeZ = 1.0f, tipX = 11.9f, tipZ = -8.2f;
    if (x <= kneeX) return strakeRootZ + (x - strakeRootX) * (kneeZ - strakeRootZ) / (kneeX - strakeRootX);
    return kneeZ + (x - kneeX) * (tipZ - kneeZ) / (tipX - kneeX);
}

constexpr float kWingRootX = 2.4f, kWingTipX = 11.9f;
float TrailingEdgeZ(float x) { return x < 3.0f ? kHingeZ : kElevonTailZ; }

/// A symmetric thickness profile over the chord, 0 at both ends and 1 at its thickest.
float Thickness(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float t = 2.969f * std::sqrt(u) - 1.26f * u - 3.516f * u * u + 2.843f * u * u * u - 1.036f * u * u * u * u;
    return std::max(t, 0.0f) / 1.19f;
}

/// The wing's skin at span `x` and chord fraction `u` (0 at the leading edge), top or bottom.
float3 WingPoint(float x, float u, bool top) {
    const float le = LeadingEdgeZ(x), te = TrailingEdgeZ(x);
    const float chord = le - te;
    const float thickness = std::min(0.055f * chord, 1.15f) * Thickness(u);
    const float y = kWingMeanY + 0.0025f * (x - kWingRootX) + (top ? 0.68f : -0.32f) * thickness;
    return {x, y, le - u * chord};
}

// --- Mesh building ---------------------------------------------------------------------------------------------------

// Texture regions: the fuselage fills the left half, lofted length by girth; the flat parts share the right half,
// their top surfaces above and their undersides below, mapped by span (or height) and length.
float2 HullUv(float z, float theta) { return {0.5f * (z - kTailZ) / (kNoseZ - kTailZ), theta / (2 * kPi)}; }
constexpr float kFlatSpan = 12.5f, kFlatBackZ = -17.0f, kFlatLength = 30.0f;
float2 FlatUv(float across, float z, bool top) {
    const float u = 0.5f + 0.5f * std::clamp(std::abs(across) / kFlatSpan, 0.0f, 1.0f);
    const float v = 0.5f * std::clamp((z - kFlatBackZ) / kFlatLength, 0.0f, 1.0f);
    return {u, top ? 0.5f + v : v};
}

void AddFuselage(Builder& hull) {
    constexpr int rings = 56, around = 40;
    const auto zAt = [](int i) {
        const float t = float(i) / (rings - 1);
        return kNoseZ - (kNoseZ - kTailZ) * (1 - std::pow(1 - t, 1.6f));  // closer rings at the nose
    };
    hull.Grid(
        kHull, rings, around + 1,
        [&](int i, int j) {
            const float theta = 2 * kPi * float(j) / around;
            const float z = zAt(i);
            return std::pair{SkinPoint(SectionAt(z), theta), HullUv(z, theta)};
        },
        [](float3 p) {
            const Section s = SectionAt(p.z);
            return float3(p.x, p.y - 0.5f * (s.top + s.bottom), p.z > 21 ? 1.0f : 0.0f);
        });
    // The aft bulkhead round the engines.
    const Section aft = SectionAt(kTailZ);
    const uint32_t centre = hull.Vertex({0, Chine(aft) + 0.8f, kTailZ}, FlatUv(0, kTailZ, false));
    std::vector<uint32_t> rim;
    for (int j = 0; j <= around; ++j) {
        const float theta = 2 * kPi * float(j) / around;
        rim.push_back(hull.Vertex(SkinPoint(aft, theta), FlatUv(SkinPoint(aft, theta).x, kTailZ, false)));
    }
    for (size_t j = 0; j + 1 < rim.size(); ++j) hull.Triangle(kHull, centre, rim[j], rim[j + 1], {0, 0, -1});
}

void AddWing(Builder& hull, float side) {
    constexpr int spans = 16, chords = 18;
    for (const bool top : {true, false}) {
        hull.Grid(
            kHull, spans, chords,
            [&](int i, int j) {
                const float x = kWingRootX + (kWingTipX - kWingRootX) * float(i) / (spans - 1);
                const float le = LeadingEdgeZ(x), hingeU = (le - kHingeZ) / (le - TrailingEdgeZ(x));
                const float u = hingeU * (1 - std::cos(0.5f * kPi * float(j) / (chords - 1)));
                float3 p = WingPoint(x, u, top);
                p.x *= side;
                return std::pair{p, FlatUv(p.x, p.z, top)};
            },
            [top](float3) { return float3(0, top ? 1 : -1, 0); });
    }
    // The tip's edge: a thin strip closing top to bottom.
    constexpr int tipPoints = 18;
    std::vector<uint32_t> upper, lower;
    for (int j = 0; j < tipPoints; ++j) {
        const float le = LeadingEdgeZ(kWingTipX), u = (le - kHingeZ) / (le - TrailingEdgeZ(kWingTipX));
        const float at = u * (1 - std::cos(0.5f * kPi * float(j) / (tipPoints - 1)));
        for (const bool top : {true, false}) {
            float3 p = WingPoint(kWingTipX, at, top);
            p.x *= side;
            (top ? upper : lower).push_back(hull.Vertex(p, FlatUv(p.x, p.z, false)));
        }
    }
    for (size_t j = 0; j + 1 < upper.size(); ++j)
        hull.Quad(kHull, upper[j], upper[j + 1], lower[j + 1], lower[j], {side, 0, 0});
}

/// A control surface behind a hinge line: the wing's section continued from the hinge to the trailing edge.
void AddElevon(Builder& elevon, float side) {
    constexpr float inner = 3.05f, outer = 11.6f;
    constexpr int spans = 8, chords = 5;
    for (const bool top : {true, false}) {
        elevon.Grid(
            kHull, spans, chords,
            [&](int i, int j) {
                const float x = inner + (outer - inner) * float(i) / (spans - 1);
                const float le = LeadingEdgeZ(x), chord = le - kElevonTailZ, hingeU = (le - kHingeZ) / chord;
                const float u = hingeU + (1 - hingeU) * float(j) / (chords - 1);
                float3 p = WingPoint(x, u, top);
                p.x *= side;
                p.z = std::min(p.z, kHingeZ - 0.03f);
                return std::pair{p, FlatUv(p.x, p.z, top)};
            },
            [top](float3) { return float3(0, top ? 1 : -1, 0); });
    }
}

/// The fin's thickness at height `y` and chord fraction `u`, from the leading edge to the rudder's trailing edge.
float FinLeadingZ(float y) { return -6.3f - (y - kFinRootY) * 0.72f; }
float FinHalfThickness(float y, float z) {
    const float le = FinLeadingZ(y), chord = le - kRudderTailZ;
    return 0.5f * 0.065f * chord * Thickness((le - z) / chord) * (1 - 0.35f * (y - kFinRootY) / (kFinTopY - kFinRootY));
}

/// One side of the fin between two lengths, or one half of the split rudder.
void AddFinSide(Builder& builder, float side, float frontOf, float backTo) {
    constexpr int heights = 10, chords = 12;
    builder.Grid(
        kHull, heights, chords,
        [&](int i, int j) {
            const float y = kFinRootY + (kFinTopY - kFinRootY) * float(i) / (heights - 1);
            const float front = std::min(FinLeadingZ(y), frontOf);
            const float z = front + (backTo - front) * float(j) / (chords - 1);
            const float3 p{side * FinHalfThickness(y, z), y, z};
            return std::pair{p, FlatUv(y - kFinRootY, z, true)};
        },
        [side](float3) { return float3(side, 0, 0); });
    // The cap along the top.
    constexpr int caps = 12;
    std::vector<uint32_t> outerEdge, middle;
    for (int j = 0; j < caps; ++j) {
        const float front = std::min(FinLeadingZ(kFinTopY), frontOf);
        const float z = front + (backTo - front) * float(j) / (caps - 1);
        const float2 uv = FlatUv(kFinTopY - kFinRootY, z, true);
        outerEdge.push_back(builder.Vertex({side * FinHalfThickness(kFinTopY, z), kFinTopY, z}, uv));
        middle.push_back(builder.Vertex({0, kFinTopY + 0.02f, z}, uv));
    }
    for (size_t j = 0; j + 1 < middle.size(); ++j)
        builder.Quad(kHull, outerEdge[j], outerEdge[j + 1], middle[j + 1], middle[j], {0, 1, 0});
}

/// A body of revolution along z from `back` to `front`, of radius `radius(t)` for t from 0 (back) to 1 (front).
template <class Radius>
void AddRevolved(Builder& builder, Surface surface, float3 centreBack, float length, Radius radius, int rings,
                 int around, float flatten = 1, bool inside = false) {
    builder.Grid(
        surface, rings, around + 1,
        [&](int i, int j) {
            const float t = float(i) / (rings - 1);
            const float angle = 2 * kPi * float(j) / around;
            const float r = radius(t);
            const float3 p = centreBack + float3(r * std::sin(angle), flatten * r * std::cos(angle), t * length);
            return std::pair{p, FlatUv(p.x, p.z, true)};
        },
        [&](float3 p) {
            const float3 out(p.x - centreBack.x, (p.y - centreBack.y) / flatten, 0);
            return inside ? -out : out;
        });
}

void AddEngines(Builder& hull) {
    // Their throats lie inside the aft bulkhead.
    constexpr float length = 2.4f, buried = 0.8f;
    const float3 throats[] = {
        {0, 1.1f, kTailZ + buried}, {-1.35f, -0.5f, kTailZ + buried}, {1.35f, -0.5f, kTailZ + buried}};
    for (const float3 throat : throats) {
        const float3 exit = throat - float3(0, 0, length);
        const auto bell = [](float t) { return 1.1f - 0.6f * std::sqrt(t); };
        AddRevolved(hull, kMetal, exit, length, bell, 8, 20);
        AddRevolved(
            hull, kMetal, exit, length, [&](float t) { return bell(t) - 0.04f; }, 8, 20, 1, true);
    }
}

/// The manoeuvring pods either side of the fin's root.
void AddPods(Builder& hull) {
    for (const float side : {-1.0f, 1.0f}) {
        const auto pod = [](float t) {
            return 0.95f * std::pow(std::sin(kPi * std::min(0.5f + 0.5f * t, 0.97f)), 0.5f);
        };
        AddRevolved(hull, kHull, {side * 1.55f, 2.45f, kTailZ - 0.1f}, 8.5f, pod, 14, 16, 0.85f);
    }
}

/// The flap under the engines, hinged at its front edge.
void AddBodyFlap(Builder& flap, float3 hinge) {
    constexpr float halfWidth = 2.35f, length = 2.0f, thickness = 0.35f;
    flap.Grid(
        kHull, 2, 2,
        [&](int i, int j) {
            const float3 p = hinge + float3((j ? 1 : -1) * halfWidth, -thickness, -length * float(i));
            return std::pair{p, FlatUv(p.x, p.z, false)};
        },
        [](float3) { return float3(0, -1, 0); });
    flap.Grid(
        kHull, 2, 2,
        [&](int i, int j) {
            const float3 p = hinge + float3((j ? 1 : -1) * halfWidth, 0.0f - 0.1f * float(i), -length * float(i));
            return std::pair{p, FlatUv(p.x, p.z, true)};
        },
        [](float3) { return float3(0, 1, 0); });
    flap.Grid(
        kHull, 2, 2,
        [&](int i, int j) {
            const float3 p =
                hinge + float3((j ? 1 : -1) * halfWidth, -thickness * float(i) - 0.1f * (1 - float(i)), -length);
            return std::pair{p, FlatUv(p.x, p.z, false)};
        },
        [](float3) { return float3(0, 0, -1); });
}

// --- Gear ------------------------------------------------------------------------------------------------------------

struct Leg {
    float3 axle, pivot;
    float radius;
};

Leg ReadLeg(const nlohmann::json& leg) {
    const auto v = [&](const char* key) { return float3(leg[key][0], leg[key][1], leg[key][2]); };
    return {v("position"), v("pivot"), leg["radius"]};
}

/// Two tyres on an axle along x through the origin, with their hubs.
void AddWheels(Builder& wheel, float radius, float track) {
    const float width = radius * 0.55f;
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = side * (0.5f * track - 0.5f * width);
        constexpr int around = 24, profile = 7;
        wheel.Grid(
            kTire, profile, around + 1,
            [&](int i, int j) {
                const float a = 2 * kPi * float(j) / around;
                const float across = float(i) / (profile - 1);  // 0 inner face to 1 outer
                const float bulge = std::sin(kPi * across);
                const float r =
                    radius * (0.72f + 0.28f * (0.6f + 0.4f * bulge) * (across > 0 && across < 1 ? 1.f : 0.8f));
                const float x = inner + side * width * across;
                return std::pair{float3(x, r * std::cos(a), r * std::sin(a)), float2(0, 0)};
            },
            [&](float3 p) { return float3(0, p.y, p.z) + float3(side * 0.01f, 0, 0); });
        for (const float face : {0.0f, 1.0f}) {
            const float x = inner + side * width * face;
            const uint32_t centre = wheel.Vertex({x + side * 0.02f * (face * 2 - 1), 0, 0});
            std::vector<uint32_t> rim;
            for (int j = 0; j <= around; ++j) {
                const float a = 2 * kPi * float(j) / around;
                rim.push_back(wheel.Vertex({x, 0.72f * radius * std::cos(a), 0.72f * radius * std::sin(a)}));
            }
            for (size_t j = 0; j + 1 < rim.size(); ++j)
                wheel.Triangle(kMetal, centre, rim[j], rim[j + 1], {side * (face * 2 - 1), 0, 0});
        }
    }
}

/// The leg from its pivot (the origin) to the axle: the strut and the axle.
void AddStrut(Builder& strut, float3 axle, float track, float thickness) {
    strut.Bar(kMetal, {0, 0.15f, 0}, axle + float3(0, 0.1f, 0), thickness);
    strut.Bar(kMetal, axle - float3(0.5f * track, 0, 0), axle + float3(0.5f * track, 0, 0), 0.5f * thickness);
}

/// A door closed flush under the hull, drawn in the open pose that its object has at rest. It closes by turning
/// `closedDegrees` about its hinge line, which runs along z through the origin.
void AddDoor(Builder& door, float width, float length, float closedDegrees, float towardX) {
    const qlor::quaternion open = glm::inverse(qlor::FromEuler(0, 0, closedDegrees));
    const auto place = [&](float across, float along, float up) { return open * float3(towardX * across, up, along); };
    constexpr float thickness = 0.06f;
    const auto add = [&](bool outer) {
        door.Grid(
            kHull, 2, 2,
            [&](int i, int j) {
                const float along = length * (float(i) - 0.5f);
                const float3 p = place(width * float(j), along, outer ? -thickness : 0.0f);
                return std::pair{p, FlatUv(1.5f + float(j) * width, along, !outer)};
            },
            [&](float3) { return open * float3(0, outer ? -1 : 1, 0); });
    };
    add(true);
    add(false);
}

// --- Chute -----------------------------------------------------------------------------------------------------------

/// The canopy streaming along -z from the end of its riser at the origin, with its nine shapes. At weight 0 of shape 0
/// it is a bag at the mount and at 0.6 a full canopy of `radius`; shapes 1 to 8 are neutral at 0.4.
void AddCanopy(Builder& chute, float radius) {
    constexpr int gores = 20, rings = 9;
    constexpr float riser = 26, depth = 4.5f;
    MeshData& data = chute.Data();
    const auto fullPoint = [&](float t, float a) {  // t: 0 skirt to 1 apex
        const float r = radius * std::cos(0.5f * kPi * t) * (1 + 0.05f * std::cos(float(gores) * a));
        return float3(r * std::cos(a), r * std::sin(a), -riser - depth * std::sin(0.5f * kPi * t));
    };
    const auto packedPoint = [&](float t, float a) {
        return float3(0.25f * std::cos(a) * (1 - t), 0.25f * std::sin(a) * (1 - t), -0.4f - 0.8f * t);
    };
    std::vector<float3> full;
    for (int i = 0; i < rings; ++i) {
        const float t = float(i) / (rings - 1);
        for (int j = 0; j <= gores; ++j) {
            const float a = 2 * kPi * float(j) / gores;
            const bool orange = (j / 2) % 2 == 0 && i < rings - 2;
            chute.Vertex(packedPoint(t, a), {0, 0},
                         orange ? float4(0.9f, 0.35f, 0.08f, 1) : float4(0.92f, 0.9f, 0.85f, 1));
            full.push_back(fullPoint(t, a));
        }
    }
    // The suspension lines: thin strips from the riser's end to the skirt.
    const size_t canopyVertices = data.positions.size();
    for (int j = 0; j < gores; j += 2) {
        const float a = 2 * kPi * float(j) / gores;
        const float3 skirt = fullPoint(0, a);
        const float3 side = 0.03f * float3(-std::sin(a), std::cos(a), 0);
        const uint32_t base = chute.Vertex({0, 0, 0}, {0, 0}, {0.8f, 0.8f, 0.75f, 1});
        chute.Vertex({0.02f, 0, 0}, {0, 0}, {0.8f, 0.8f, 0.75f, 1});
        chute.Vertex(packedPoint(0, a) + side, {0, 0}, {0.8f, 0.8f, 0.75f, 1});
        chute.Vertex(packedPoint(0, a) - side, {0, 0}, {0.8f, 0.8f, 0.75f, 1});
        full.insert(full.end(), {float3(0), float3(0.02f, 0, 0), skirt + side, skirt - side});
        chute.Quad(kCanopy, base, base + 1, base + 2, base + 3, {std::cos(a), std::sin(a), 0});
    }
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < gores; ++j) {
            const uint32_t a = uint32_t(i * (gores + 1) + j), b = a + 1, c = a + gores + 2, d = a + gores + 1;
            // The canopy's material shows both sides, so the corners' order is left as it comes.
            chute.Quad(kCanopy, a, b, c, d, float3(0));
        }
    }
    const auto n = data.positions.size();
    const auto shape = [&](std::string name, auto offset) {
        qlor::BlendShape blend{.name = std::move(name)};
        for (size_t v = 0; v < n; ++v) blend.positionOffsets.push_back(offset(v));
        data.blendShapes.push_back(std::move(blend));
    };
    shape("Canopy0", [&](size_t v) { return (full[v] - data.positions[v]) / 0.6f; });
    // Sways: the whole canopy swings sideways or up, more the further it streams.
    const float3 sways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int s = 0; s < 4; ++s) {
        shape("Canopy" + std::to_string(1 + s), [&](size_t v) { return sways[s] * (-full[v].z / riser) * 4.0f; });
    }
    // Ripples: the gores breathe in waves round the skirt.
    for (int s = 0; s < 4; ++s) {
        shape("Canopy" + std::to_string(5 + s), [&](size_t v) {
            if (v >= canopyVertices) return float3(0);
            const float3 p = full[v];
            const float a = std::atan2(p.y, p.x);
            const float r = std::hypot(p.x, p.y);
            const float wave = std::sin(float(3 + s) * a + float(s));
            return (r > 0.01f ? float3(p.x / r, p.y / r, 0) : float3(0)) * wave * 0.6f;
        });
    }
    // Shapes 1 to 8 sit at 0.4 when neutral, so the base holds the opposite of that much of each.
    for (size_t v = 0; v < n; ++v) {
        for (int s = 1; s < 9; ++s) data.positions[v] -= 0.4f * data.blendShapes[size_t(s)].positionOffsets[v];
    }
}

// --- Paint -----------------------------------------------------------------------------------------------------------

uint32_t Hash(int a, int b, int c = 0) {
    uint32_t h = uint32_t(a) * 0x8da6b343u ^ uint32_t(b) * 0xd8163841u ^ uint32_t(c) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}
float Unit(uint32_t h) { return float(h & 0xffffu) / 65535.0f; }

using qlor::Color;
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

/// Distance in metres from (a, b) to the nearest line of a grid of `size`.
float ToGridLine(float a, float b, float size) {
    const auto edge = [size](float v) {
        const float f = v / size - std::floor(v / size);
        return size * std::min(f, 1 - f);
    };
    return std::min(edge(a), edge(b));
}

/// The light quilted blankets of the upper surfaces, `a` and `b` in metres.
Color Blankets(float a, float b) {
    constexpr float size = 0.9f;
    const Color white{0.78f, 0.78f, 0.76f, 1};
    const float tint = 0.94f + 0.06f * Unit(Hash(int(std::floor(a / size)), int(std::floor(b / size)), 7));
    const float seam = ToGridLine(a, b, size) < 0.025f ? 0.84f : 1.0f;
    const float stitch = ToGridLine(a + 0.45f * size, b, size / 3) < 0.012f ? 0.95f : 1.0f;
    return Scale(white, tint * seam * stitch);
}

/// The black tiles of the underside: each a little different, some replaced lighter, with grey gaps.
Color Tiles(float a, float b) {
    constexpr float size = 0.45f;
    const int ia = int(std::floor(a / size)), ib = int(std::floor(b / size));
    const float shade = 0.022f + 0.02f * Unit(Hash(ia, ib, 3));
    const float replaced = Unit(Hash(ia, ib, 11)) < 0.04f ? 0.05f : 0.0f;
    if (ToGridLine(a, b, size) < 0.018f) return {0.075f, 0.075f, 0.072f, 1};
    return {shade + replaced, shade + replaced, shade + replaced * 1.05f, 1};
}

/// Panels of the fuselage, by where the texel lies on the skin.
Color PaintHull(float z, float theta) {
    const Section s = SectionAt(z);
    const float3 p = SkinPoint(s, theta);
    const float girth = theta * 2.6f;
    const float chine = Chine(s);
    if (p.y < chine + 0.15f || z > 21.0f) return Tiles(girth, z);  // underside, nose cap
    if (p.y < chine + 0.28f) return {0.14f, 0.14f, 0.14f, 1};      // the edge of the tiles
    Color paint = Blankets(girth, z);
    // The flight-deck windows, each in a dark frame.
    const float around = theta > kPi ? theta - 2 * kPi : theta;
    constexpr float kFrameZ = 0.07f, kFrameTheta = 0.025f;
    for (const qlor::bake::hull::WindowPane& pane : qlor::bake::hull::WindowPanes()) {
        if (pane.Contains(z, around)) return {0.01f, 0.012f, 0.018f, 1};
        const qlor::bake::hull::WindowPane frame{pane.aftZ - kFrameZ, pane.foreZ + kFrameZ,
                                                 pane.fromTheta - kFrameTheta, pane.toTheta + kFrameTheta};
        if (frame.Contains(z, around)) return Scale(paint, 0.25f);
    }
    const float ax = std::abs(p.x);
    // Payload bay doors: a hinge line along each side and their seams.
    if (std::abs(ax - 2.2f) < 0.02f && z < 13.5f && z > -11.5f) return Scale(paint, 0.7f);
    if (ax < 0.02f && z < 13.5f && z > -11.5f) return Scale(paint, 0.75f);
    return paint;
}

/// The flat parts: blankets on top with a grey leading edge on the wing, tiles below.
Color PaintFlat(float across, float z, bool top) {
    if (!top) return Tiles(across, z);
    if (across > kWingRootX && z > LeadingEdgeZ(across) - 0.55f) return {0.2f, 0.2f, 0.19f, 1};
    if (across > 3.0f && std::abs(z - kHingeZ) < 0.02f) return {0.3f, 0.3f, 0.29f, 1};
    return Blankets(across, z);
}

std::shared_ptr<qlor::Texture> PaintTexture() {
    qlor::Image image(kTexels, kTexels);
    for (int y = 0; y < kTexels; ++y) {
        for (int x = 0; x < kTexels; ++x) {
            const float u = (float(x) + 0.5f) / kTexels, v = (float(y) + 0.5f) / kTexels;
            Color color;
            if (u < 0.5f) {
                color = PaintHull(kTailZ + (kNoseZ - kTailZ) * u / 0.5f, v * 2 * kPi);
            } else {
                const bool top = v >= 0.5f;
                const float across = (u - 0.5f) / 0.5f * kFlatSpan;
                const float z = kFlatBackZ + (top ? v - 0.5f : v) / 0.5f * kFlatLength;
                color = PaintFlat(across, z, top);
            }
            image.At(x, y) = qlor::ToSrgb(color);
        }
    }
    auto texture = std::make_shared<qlor::Texture>(image);
    texture->name = "OrbiterSkin";
    return texture;
}

// --- Assembly --------------------------------------------------------------------------------------------------------

void BakeOrbiter(const qlor::bake::Folders& folders) {
    std::ifstream file(folders.assets / "airframe.json");
    if (!file) throw qlor::FileError("Cannot read the airframe", (folders.assets / "airframe.json").string());
    const nlohmann::json airframe = nlohmann::json::parse(file);
    const Leg nose = ReadLeg(airframe["noseLeg"]);
    const Leg left = ReadLeg(airframe["leftMainLeg"]);
    const Leg right = ReadLeg(airframe["rightMainLeg"]);
    const auto& chute = airframe["ChuteMount"];
    const float3 chuteMount(chute[0], chute[1], chute[2]);
    const float chuteRadius = airframe["landingGear"]["ChuteRadius"];

    qlor::bake::ModelAssembly parts("Orbiter");
    parts.Part("Hull", float3(0), [](Builder& b) {
        AddFuselage(b);
        AddWing(b, -1);
        AddWing(b, 1);
        AddFinSide(b, -1, 99, kRudderHingeZ);
        AddFinSide(b, 1, 99, kRudderHingeZ);
        AddPods(b);
        AddEngines(b);
    });
    // The "left" elevon and rudder are on the starboard side, as the vehicle names them.
    parts.Part("LeftElevon", {7, kWingMeanY, kHingeZ}, [](Builder& b) { AddElevon(b, 1); });
    parts.Part("RightElevon", {-7, kWingMeanY, kHingeZ}, [](Builder& b) { AddElevon(b, -1); });
    parts.Part("LeftRudder", {0.1f, 8.5f, kRudderHingeZ},
               [](Builder& b) { AddFinSide(b, 1, kRudderHingeZ - 0.02f, kRudderTailZ); });
    parts.Part("RightRudder", {-0.1f, 8.5f, kRudderHingeZ},
               [](Builder& b) { AddFinSide(b, -1, kRudderHingeZ - 0.02f, kRudderTailZ); });
    const float3 flapHinge{0, SectionAt(kTailZ).bottom + 0.2f, kTailZ + 0.1f};
    parts.Part("BodyFlap", flapHinge, [&](Builder& b) { AddBodyFlap(b, flapHinge); });

    const struct {
        const char* name;
        const Leg& leg;
        float track, thickness;
    } legs[] = {
        {"NoseGear", nose, 0.75f, 0.09f}, {"LeftMainGear", left, 1.3f, 0.14f}, {"RightMainGear", right, 1.3f, 0.14f}};
    for (const auto& gear : legs) {
        const Leg& leg = gear.leg;
        parts.Part(
            std::string(gear.name) + "Strut", leg.pivot,
            [&](Builder& b) { AddStrut(b, leg.axle - leg.pivot, gear.track, gear.thickness); }, true);
        parts.Part(
            std::string(gear.name) + "Wheel", leg.axle, [&](Builder& b) { AddWheels(b, leg.radius, gear.track); },
            true);
    }

    // Doors close toward +x or -x as the turn of their hinge carries a hanging door; each hinges on the far edge.
    const float towardX = (qlor::FromEuler(0, 0, 90) * float3(0, -1, 0)).x > 0 ? 1.0f : -1.0f;
    const auto door = [&](std::string name, float3 centre, float width, float length, float degrees) {
        const float3 hinge = centre - float3(towardX * 0.5f * width, 0, 0);
        parts.Part(
            std::move(name), hinge, [&](Builder& b) { AddDoor(b, width, length, degrees, towardX); }, true);
    };
    constexpr float kMainDoorDegrees = 85, kNoseDoorDegrees = 60;
    for (const Leg* leg : {&left, &right}) {
        const float3 centre{leg->pivot.x, WingPoint(std::abs(leg->pivot.x), 0.5f, false).y - 0.03f,
                            leg->pivot.z - 0.4f};
        door(leg == &left ? "LeftMainGearDoor" : "RightMainGearDoor", centre, 1.5f, 4.2f, kMainDoorDegrees);
    }
    const float noseKeel = SectionAt(nose.pivot.z).bottom - 0.02f;
    door("NoseGearLeftDoor", {-0.45f, noseKeel, nose.pivot.z - 0.3f}, 0.9f, 2.4f, kNoseDoorDegrees);
    door("NoseGearRightDoor", {0.45f, noseKeel, nose.pivot.z - 0.3f}, 0.9f, 2.4f, kNoseDoorDegrees);

    // One arm of a leg's folding brace, a metre long down its -y; the vehicle stretches it to each arm's length.
    parts.Part(
        "BraceArm", float3(0),
        [](Builder& b) {
            b.Bar(kMetal, float3(0), {0, -1, 0}, 0.06f);
        },
        true);

    parts.Part(
        "Chute", chuteMount, [&](Builder& b) { AddCanopy(b, chuteRadius); }, true);

    Model& model = parts.model;
    const auto texture = PaintTexture();
    model.materials = {
        {.name = "Hull", .roughness = 0.8f, .baseColorTexture = texture},
        {.name = "Metal", .baseColor = {0.32f, 0.31f, 0.3f, 1}, .metallic = 0.8f, .roughness = 0.45f},
        {.name = "Tire", .baseColor = {0.025f, 0.025f, 0.025f, 1}, .roughness = 0.9f},
        {.name = "Canopy", .baseColor = {1, 1, 1, 1}, .roughness = 0.9f, .doubleSided = true},
    };
    qlor::SaveModel(model, folders.output / "orbiter.glb");
    std::printf("orbiter: %d triangles in %zu nodes\n", parts.Triangles(), model.nodes.size());
}

}  // namespace

int main(int argc, char** argv) { return qlor::bake::RunRecipe(argc, argv, BakeOrbiter); }
