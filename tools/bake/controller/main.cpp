// Models the hand controller that the controls card and the onboarding show: a round head with a touchpad under a
// bright bezel, a grip that runs down and back from it, the trigger below the head's front, on a node of its own so
// that it can be pulled, and the back button on the grip's top, on a node of its own so that it can light up. Writes
// controller.glb without textures: the vertex colours hold each part's shade, and their alpha its gloss.
//
// Metres; x right, y up, the controller pointing along -z, as a right hand holds it in front of the player. The origin
// is the middle of its bounds, about which the card turns it. The "Trigger" node stands at its hinge, so a turn
// about its x axis by a negative angle pulls it back toward the grip. The "Touchpad" node, without a mesh, stands at
// the pad's middle with its x axis to the right, its y axis toward the tip and its z axis up out of the pad, scaled so
// that the pad spans -0.5 to 0.5 across; "Touch" is the mark of a finger on the pad, round its own origin.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "bake/common/model_builder.h"
#include "bake/common/recipe.h"
#include "engine/math/math.h"
#include "engine/render/model/model.h"

namespace {

using qlor::float2;
using qlor::float3;
using qlor::float4;
using Builder = qlor::bake::MeshBuilder;
constexpr float kPi = std::numbers::pi_v<float>;

enum Surface { kBody, kTrigger, kBack, kTouch };

// Shades in linear light; alpha is gloss, 0 matte to 1 polished.
constexpr float4 kShell{0.045f, 0.047f, 0.052f, 0.45f};
constexpr float4 kGrip{0.028f, 0.029f, 0.032f, 0.15f};
constexpr float4 kPad{0.11f, 0.12f, 0.14f, 0.7f};
constexpr float4 kBezel{0.42f, 0.44f, 0.47f, 1.0f};
constexpr float4 kButton{0.07f, 0.075f, 0.085f, 0.8f};
constexpr float4 kBlade{0.05f, 0.052f, 0.058f, 0.6f};
constexpr float4 kFinger{0.55f, 0.58f, 0.62f, 0.3f};

constexpr float3 kHeadCentre{0, 0, -0.042f};
/// The touchpad's radius, and the height above the head's centre of the bezel's inner edge.
constexpr float kPadRadius = 0.0225f;
constexpr float kPadRim = 0.0058f;
/// The grip's middle line runs from under the head down and back.
constexpr float3 kGripTop{0, -0.010f, -0.024f}, kGripBottom{0, -0.088f, 0.058f};
constexpr int kAround = 32;

struct RingPoint {
    float3 position;
    float4 color;
};
using Ring = std::vector<RingPoint>;

/// Joins each ring to the next, corner j to j + 1 round the ring; the quads between rings i and i + 1 face
/// `outward(i, middle)`, given the quad's middle.
template <class Outward>
void Loft(Builder& b, int material, const std::vector<Ring>& rings, Outward outward) {
    std::vector<std::vector<uint32_t>> ids;
    for (const Ring& ring : rings) {
        auto& row = ids.emplace_back();
        for (const RingPoint& p : ring) row.push_back(b.Vertex(p.position, {}, p.color));
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const size_t n = rings[i].size();
        for (size_t j = 0; j < n; ++j) {
            const size_t k = (j + 1) % n;
            const float3 middle = 0.25f * (rings[i][j].position + rings[i][k].position + rings[i + 1][j].position +
                                           rings[i + 1][k].position);
            b.Quad(material, ids[i][j], ids[i][k], ids[i + 1][k], ids[i + 1][j], outward(i, middle));
        }
    }
}

/// A body of revolution about the vertical line through `centre`: its profile runs from the top of the axis to the
/// bottom as (radius, height, colour). A point repeated with another colour keeps the edge between them sharp.
void Revolve(Builder& b, int material, float3 centre, const std::vector<std::pair<float2, float4>>& profile) {
    std::vector<Ring> rings;
    for (const auto& [point, color] : profile) {
        Ring& ring = rings.emplace_back();
        const float radius = std::max(point.x, 1e-5f);
        for (int j = 0; j < kAround; ++j) {
            const float a = 2 * kPi * float(j) / kAround;
            ring.push_back({centre + float3(radius * std::cos(a), point.y, radius * std::sin(a)), color});
        }
    }
    // The profile runs clockwise in (radius, height), so its outward normal is (-dy, dr).
    Loft(b, material, rings, [&](size_t i, float3 middle) {
        const float2 along = profile[i + 1].first - profile[i].first;
        float3 radial = middle - centre;
        radial.y = 0;
        return -along.y * glm::normalize(radial) + float3(0, along.x, 0);
    });
}

/// The head: a dished touchpad inside a raised bezel, a rounded rim and a flat underside.
void AddHead(Builder& b) {
    Revolve(b, kBody, kHeadCentre,
            {{{0.0f, 0.0042f}, kPad},
             {{0.012f, 0.0048f}, kPad},
             {{kPadRadius, kPadRim}, kPad},
             {{kPadRadius, kPadRim}, kBezel},
             {{0.0238f, 0.0078f}, kBezel},
             {{0.0262f, 0.0082f}, kBezel},
             {{0.0272f, 0.0074f}, kBezel},
             {{0.0272f, 0.0074f}, kShell},
             {{0.0310f, 0.0060f}, kShell},
             {{0.0338f, 0.0020f}, kShell},
             {{0.0345f, -0.0040f}, kShell},
             {{0.0325f, -0.0105f}, kShell},
             {{0.0260f, -0.0142f}, kShell},
             {{0.0100f, -0.0156f}, kShell},
             {{0.0f, -0.0158f}, kShell}});
}

/// Across the grip's middle line, up and toward the rear.
float3 GripBack() { return glm::normalize(glm::cross(glm::normalize(kGripBottom - kGripTop), float3(1, 0, 0))); }

/// Where the back button sits on the grip's top.
float3 BackSeat() { return kGripTop + 0.36f * (kGripBottom - kGripTop) + 0.0185f * 0.94f * GripBack(); }

/// The grip: an oval tube along a gently bowed line down and back from under the head, thickest at the palm, with a
/// rounded end.
void AddGrip(Builder& b) {
    const float3 top = kGripTop, bottom = kGripBottom;
    const float3 along = glm::normalize(bottom - top);
    const float3 back = GripBack();
    constexpr int kRows = 16, kCap = 6;
    std::vector<Ring> rings;
    std::vector<float3> centres;
    const auto ring = [&](float3 centre, float width, float depth, float4 color) {
        Ring& points = rings.emplace_back();
        for (int j = 0; j < kAround; ++j) {
            const float a = 2 * kPi * float(j) / kAround;
            points.push_back({centre + width * std::cos(a) * float3(1, 0, 0) + depth * std::sin(a) * back, color});
        }
        centres.push_back(centre);
    };
    for (int i = 0; i <= kRows; ++i) {
        const float s = float(i) / kRows;
        const float bow = 0.006f * std::sin(kPi * s);  // the belly bulges toward the fingers
        const float swell = 1 + 0.10f * std::sin(kPi * std::clamp((s - 0.35f) / 0.65f, 0.0f, 1.0f)) -
                            0.07f * std::exp(-std::pow((s - 0.22f) / 0.12f, 2.0f));
        ring(top + s * (bottom - top) - bow * back, 0.0165f * swell, 0.0185f * swell, kGrip);
    }
    const float endWidth = 0.0165f * 1.0f, endDepth = 0.0185f;
    for (int c = 1; c <= kCap; ++c) {
        const float t = float(c) / kCap;
        const float shrink = std::sqrt(std::max(1 - t * t, 0.0f));
        ring(bottom + t * 0.016f * along, endWidth * std::max(shrink, 0.02f), endDepth * std::max(shrink, 0.02f),
             kGrip);
    }
    Loft(b, kBody, rings, [&](size_t i, float3 middle) { return middle - 0.5f * (centres[i] + centres[i + 1]); });
}

/// A small round button on the grip's top, below the head, which the onboarding calls the back button; drawn round
/// `seat`.
void AddBackButton(Builder& b) {
    const float3 seat = BackSeat(), back = GripBack();
    std::vector<Ring> button;
    std::vector<float3> middles;
    const auto disc = [&](float radius, float lift, float4 color) {
        Ring& points = button.emplace_back();
        const float3 side = glm::normalize(glm::cross(back, float3(1, 0, 0)));
        for (int j = 0; j < kAround / 2; ++j) {
            const float a = 2 * kPi * float(j) / (kAround / 2);
            points.push_back(
                {seat + lift * back + radius * (std::cos(a) * float3(1, 0, 0) + std::sin(a) * side), color});
        }
        middles.push_back(seat + lift * back);
    };
    disc(0.0068f, -0.002f, kButton);
    disc(0.0068f, 0.0016f, kButton);
    disc(0.0052f, 0.0026f, kButton);
    disc(0.0001f, 0.0029f, kButton);
    Loft(b, kBack, button, [&](size_t i, float3 middle) {
        return i + 2 < button.size() ? middle - 0.5f * (middles[i] + middles[i + 1]) : back;
    });
}

/// The trigger's blade, curving down and back from its hinge, with rounded edges; in the node's frame, whose origin is
/// the hinge.
void AddBlade(Builder& b) {
    // The blade's middle line, (y, z) from the hinge, and its width across.
    const float2 line[] = {{0.000f, 0.000f},   {-0.008f, -0.0030f}, {-0.016f, -0.0035f}, {-0.024f, -0.0015f},
                           {-0.031f, 0.0025f}, {-0.036f, 0.0080f},  {-0.039f, 0.0135f}};
    constexpr int kCount = int(std::size(line));
    constexpr float kThick = 0.0035f;
    std::vector<Ring> rings;
    std::vector<float3> centres;
    for (int i = 0; i < kCount; ++i) {
        const float2 prev = line[std::max(i - 1, 0)], next = line[std::min(i + 1, kCount - 1)];
        const float2 tangent = glm::normalize(next - prev);
        const float3 normal{0, -tangent.y, tangent.x};  // toward -z, the finger's side
        const float3 centre{0, line[i].x, line[i].y};
        const float t = float(i) / (kCount - 1);
        const float width = 0.0085f - 0.0015f * t;
        const float thick = kThick * (1 - 0.25f * t);
        Ring& ring = rings.emplace_back();
        for (int j = 0; j < 12; ++j) {
            const float a = 2 * kPi * float(j) / 12;
            // A rounded rectangle: mostly flat faces, round at the sides.
            const float c = std::cos(a), s = std::sin(a);
            const float x = width * (std::abs(c) > 0.7f ? (c > 0 ? 1.0f : -1.0f) * (0.8f + 0.2f * std::abs(c)) : c);
            ring.push_back({centre + float3(x, 0, 0) + thick * s * normal, kBlade});
        }
        centres.push_back(centre);
    }
    // Close the ends with rings shrunk to their middles, facing along the line.
    Ring first = rings.front(), last = rings.back();
    for (RingPoint& p : first) p.position = glm::mix(centres.front(), p.position, 0.02f);
    for (RingPoint& p : last) p.position = glm::mix(centres.back(), p.position, 0.02f);
    rings.insert(rings.begin(), first);
    rings.push_back(last);
    const size_t ends = rings.size() - 2;
    Loft(b, kTrigger, rings, [&](size_t i, float3 middle) {
        if (i == 0) return centres[0] - centres[1];
        if (i == ends) return centres[ends - 1] - centres[ends - 2];
        return middle - 0.5f * (centres[i - 1] + centres[i]);
    });
}

/// A finger's mark: a flat dome, 12 mm across, round the origin in the model's axes, facing up.
void AddTouch(Builder& b) {
    std::vector<Ring> rings;
    for (const float share : {1.0f, 0.7f, 0.0f}) {
        Ring& ring = rings.emplace_back();
        const float radius = std::max(0.006f * share, 1e-5f);
        const float lift = 0.0008f * std::sqrt(1 - share * share);
        for (int j = 0; j < kAround / 2; ++j) {
            const float a = -2 * kPi * float(j) / (kAround / 2);
            ring.push_back({float3(radius * std::cos(a), lift, radius * std::sin(a)), kFinger});
        }
    }
    Loft(b, kTouch, rings, [](size_t, float3) { return float3(0, 1, 0); });
}

/// From the head's and grip's own axes, in which the parts above are drawn, to the middle of the controller's bounds.
constexpr float3 kToMiddle{0, 0.052f, -0.003f};

void BakeController(const qlor::bake::Folders& folders) {
    qlor::bake::ModelAssembly parts("Controller");
    parts.Part("Body", float3(0), [](Builder& b) {
        AddHead(b);
        AddGrip(b);
        for (float3& p : b.Data().positions) p += kToMiddle;
    });
    parts.Part(
        "Trigger", float3(0, -0.0135f, -0.058f) + kToMiddle, [](Builder& b) { AddBlade(b); }, true);
    parts.Part("Back", BackSeat() + kToMiddle, [](Builder& b) {
        AddBackButton(b);
        for (float3& p : b.Data().positions) p += kToMiddle;
    });
    // A little above the bezel's inner edge, so that a mark anywhere on the dished pad shows.
    parts.model.nodes.push_back({.name = "Touchpad",
                                 .position = kHeadCentre + float3(0, kPadRim + 0.0004f, 0) + kToMiddle,
                                 .rotation = qlor::FromEuler(-90, 0, 0),
                                 .scale = float3(2 * kPadRadius)});
    parts.Part(
        "Touch", float3(0), [](Builder& b) { AddTouch(b); }, true);
    parts.model.materials = {
        {.name = "Body", .roughness = 0.5f},
        {.name = "Trigger", .roughness = 0.4f},
        {.name = "Back", .roughness = 0.4f},
        {.name = "Touch", .roughness = 0.6f},
    };
    qlor::SaveModel(parts.model, folders.output / "controller.glb");
    std::printf("controller: %d triangles in %zu nodes\n", parts.Triangles(), parts.model.nodes.size());
}

}  // namespace

int main(int argc, char** argv) { return qlor::bake::RunRecipe(argc, argv, BakeController); }
