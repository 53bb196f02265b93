// Models the orbiter's flight deck as the commander sees it from the left seat: the cabin's wall inside the skin with
// the window openings and their frames, the glare shield, the forward, centre, side, overhead and aft panels with
// their switches, the seats, and the stick and speed-brake lever. Writes flight_deck.glb with one texture, painted
// here: the panels' legends and the pictures of the displays that show no page.
//
// Body axes, metres (x right, y up, z forward; the origin is the centre of mass), laid out about the commander's eye
// from the airframe. Shade is baked into the vertex colours. The texture's alpha is the light that a texel gives off
// itself: a little for the legends, which are lit from within the panels, and all for the displays. Beside it,
// panel_heights.png gives the relief of the panels' faces over the same texels (see `Relief`), from which the deck's
// shader shifts the texture as the eye moves.
//
// Nodes: "Deck" (everything that stays put), "Stick" and "SpeedBrakeLever" at their pivots, "Windows" (a quad for
// each pane, not drawn: the sunlight comes through them) and marks where the live displays and instruments go.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bake/common/lettering.h"
#include "bake/common/model_builder.h"
#include "bake/common/orbiter_hull.h"
#include "bake/common/recipe.h"
#include "bake/flight_deck/occlusion.h"
#include "engine/core/error.h"
#include "engine/render/image.h"

namespace {

namespace hull = qlor::bake::hull;
using qlor::Color32;
using qlor::float2;
using qlor::float3;
using qlor::float4;
using qlor::Image;
using qlor::quaternion;
using Builder = qlor::bake::MeshBuilder;
constexpr float kPi = std::numbers::pi_v<float>;

const std::filesystem::path kLegendFont = "/usr/share/fonts/opentype/b612/B612-Bold.otf";
const std::filesystem::path kDisplayFont = "/usr/share/fonts/opentype/b612/B612Mono-Bold.otf";

constexpr int kDeck = 0;  ///< the one material

// --- Layout ----------------------------------------------------------------------------------------------------------

constexpr float kWallInset = 0.1f;  ///< metres from the skin to the cabin's wall
constexpr float kFloorY = 0.72f;
constexpr float kAftWallZ = 14.7f, kForeWallZ = 19.0f;

/// Where the commander's displays and instruments sit from the eye, and how the forward panel leans back to face it.
constexpr float3 kMultiFunctionFromEye{0.02f, -0.33f, 0.6f};
constexpr float3 kAnalogFromEye{0.27f, -0.33f, 0.6f};
constexpr float3 kBallFromEye{-0.17f, -0.29f, 0.62f};
constexpr float3 kTickerFromEye{-0.17f, -0.39f, 0.57f};
constexpr float kPanelLeanDegrees = 29.5f;
constexpr float kDisplaySize = 0.2f, kBezelWidth = 0.014f;
/// The pivots of the stick and the lever from the eye, as the vehicle places them.
constexpr float3 kStickFromEye{0, -0.7f, 0.5f};
constexpr float3 kLeverFromEye{-0.35f, -0.5f, 0.4f};

// Colours, linear.
constexpr float4 kWallColor{0.32f, 0.33f, 0.34f, 1};
constexpr float4 kFrameColor{0.07f, 0.07f, 0.075f, 1};
constexpr float4 kRevealColor{0.1f, 0.1f, 0.105f, 1};
constexpr float4 kPanelBacking{0.03f, 0.031f, 0.034f, 1};
constexpr float4 kShieldColor{0.03f, 0.03f, 0.032f, 1};
constexpr float4 kFloorColor{0.05f, 0.05f, 0.052f, 1};
constexpr float4 kSwitchBase{0.12f, 0.12f, 0.13f, 1};
constexpr float4 kSwitchBat{0.55f, 0.55f, 0.56f, 1};
constexpr float4 kKnobColor{0.02f, 0.02f, 0.02f, 1};
constexpr float4 kBreakerColor{0.05f, 0.05f, 0.05f, 1};
constexpr float4 kCushionColor{0.05f, 0.065f, 0.1f, 1};
constexpr float4 kSeatFrame{0.09f, 0.09f, 0.1f, 1};
constexpr float4 kRubber{0.015f, 0.015f, 0.016f, 1};
constexpr float4 kPlain{1, 1, 1, 1};

// Texture colours, sRGB, and how much each gives off by itself (alpha).
constexpr int kTexelsAcross = 2048, kTexelsHigh = 2048;
constexpr Color32 kPlateColor{74, 78, 84, 0};
constexpr Color32 kLegendColor{236, 236, 228, 70};
constexpr Color32 kDisplayGlass{6, 9, 14, 255};
constexpr Color32 kSeamColor{52, 55, 60, 0};

/// The panels' relief in the height texture's red channel: the deck's shader moves a texel's point by
/// (height * strength + bias) * 20 mm out of the face, with the release strength 2.5 and bias -0.2, so that a face
/// lies flush at 0.08, and 0 is 4 mm deep. Only broad or shallow features sink: a narrow deep groove would lose its
/// colour to its neighbours when seen at a slant.
namespace relief {
constexpr float kMetresPerUnit = 0.02f, kStrength = 2.5f, kBias = -0.2f;
constexpr uint8_t Depth(float metres) { return uint8_t(255 * (-metres / kMetresPerUnit - kBias) / kStrength + 0.5f); }
constexpr uint8_t kFlush = Depth(0), kGroove = Depth(0.0008f), kSeam = Depth(0.0015f), kGlass = Depth(0.002f);
constexpr int kSeamInset = 3, kSeamWidth = 3;  ///< texels
}  // namespace relief

// --- Shell -----------------------------------------------------------------------------------------------------------

/// A point on the cabin's wall, `inset` metres inside the skin.
float3 WallPoint(float z, float theta, float inset = kWallInset) {
    return hull::SkinPoint(hull::SectionAt(z).Inset(inset), theta);
}

/// How far from the centre line the wall lies at height `y` of station `z`, `inset` inside the skin.
float WallHalfWidth(float y, float z, float inset) {
    const hull::Section s = hull::SectionAt(z).Inset(inset);
    const float chine = hull::Chine(s);
    // The skin is a superellipse of exponent 2.6 above the chine and 6 below it.
    const bool upper = y >= chine;
    const float reach = upper ? s.top - chine : chine - s.bottom;
    const float n = upper ? 2.6f : 6.0f;
    const float t = std::clamp(std::abs(y - chine) / reach, 0.0f, 1.0f);
    return s.halfWidth * std::pow(1 - std::pow(t, n), 1 / n);
}

/// `p` moved across toward the centre line until it lies `margin` inside the wall, so that nothing shows outside.
float3 Confine(float3 p, float margin = 0.01f) {
    const float z = std::clamp(p.z, kAftWallZ, kForeWallZ);
    const float half =
        p.y > hull::SectionAt(z).Inset(kWallInset + margin).top ? 0.0f : WallHalfWidth(p.y, z, kWallInset + margin);
    p.x = std::clamp(p.x, -half, half);
    return p;
}

/// `p` lowered until it lies `margin` under the wall above it: for what lies along the roof or the windscreen's foot.
float3 ConfineBelow(float3 p, float margin = 0.01f) {
    const hull::Section s = hull::SectionAt(std::clamp(p.z, kAftWallZ, kForeWallZ)).Inset(kWallInset + margin);
    const float chine = hull::Chine(s);
    const float t = std::clamp(std::abs(p.x) / s.halfWidth, 0.0f, 1.0f);
    p.y = std::min(p.y, chine + (s.top - chine) * std::pow(1 - std::pow(t, 2.6f), 1 / 2.6f));
    return p;
}

bool InsideWall(float3 p) { return glm::distance(Confine(p), p) < 1e-3f; }

/// The grid's lines: steps of about `step` from `from` to `to`, with every edge in `edges` among them.
std::vector<float> Lines(float from, float to, float step, std::vector<float> edges) {
    const int n = int(std::ceil((to - from) / step));
    for (int i = 0; i <= n; ++i) edges.push_back(from + (to - from) * float(i) / float(n));
    std::ranges::sort(edges);
    std::vector<float> lines;
    for (float e : edges) {
        if (e < from - 1e-4f || e > to + 1e-4f) continue;
        if (!lines.empty() && e - lines.back() < 0.015f) continue;
        lines.push_back(e);
    }
    return lines;
}

bool InAPane(float z, float theta) {
    return std::ranges::any_of(hull::WindowPanes(), [&](const hull::WindowPane& p) { return p.Contains(z, theta); });
}

/// The wall all round from the aft bulkhead to the nose, open where the panes are; its grid runs along their edges.
void AddWall(Builder& b, float2 plain) {
    std::vector<float> zEdges, thetaEdges;
    for (const hull::WindowPane& p : hull::WindowPanes()) {
        zEdges.insert(zEdges.end(), {p.aftZ, p.foreZ});
        thetaEdges.insert(thetaEdges.end(), {p.fromTheta, p.toTheta});
    }
    const std::vector<float> zs = Lines(kAftWallZ, kForeWallZ, 0.16f, zEdges);
    const std::vector<float> thetas = Lines(-kPi, kPi, 0.1f, thetaEdges);
    const size_t columns = thetas.size();
    std::vector<uint32_t> ids;
    for (float z : zs)
        for (float theta : thetas) ids.push_back(b.Vertex(WallPoint(z, theta), plain, kWallColor));
    for (size_t i = 0; i + 1 < zs.size(); ++i) {
        for (size_t j = 0; j + 1 < columns; ++j) {
            if (InAPane(0.5f * (zs[i] + zs[i + 1]), 0.5f * (thetas[j] + thetas[j + 1]))) continue;
            const uint32_t a = ids[i * columns + j], c = ids[(i + 1) * columns + j + 1];
            const float3 p = b.Data().positions[a];
            const hull::Section s = hull::SectionAt(p.z);
            b.Quad(kDeck, a, ids[i * columns + j + 1], c, ids[(i + 1) * columns + j],
                   float3(-p.x, 0.5f * (s.top + s.bottom) - p.y, 0));
        }
    }
    // The bulkheads at both ends.
    for (const float z : {kAftWallZ, kForeWallZ}) {
        const hull::Section s = hull::SectionAt(z);
        const uint32_t centre = b.Vertex({0, 0.5f * (s.top + s.bottom), z}, plain, kWallColor);
        std::vector<uint32_t> rim;
        rim.reserve(thetas.size());
        for (float theta : thetas) rim.push_back(b.Vertex(WallPoint(z, theta), plain, kWallColor));
        for (size_t j = 0; j + 1 < rim.size(); ++j)
            b.Triangle(kDeck, centre, rim[j], rim[j + 1], {0, 0, z < 16 ? 1.0f : -1.0f});
    }
}

/// The seams between the wall's padded panels: rings round the cabin and lines along it, broken by the panes.
void AddWallSeams(Builder& b, float2 plain) {
    constexpr float kHalf = 0.005f, kStep = 0.04f, kInset = kWallInset + 0.01f;
    constexpr float4 kSeam{0.16f, 0.165f, 0.17f, 1};
    const auto strip = [&](float z0, float t0, float z1, float t1, float3 facing) {
        if (InAPane(0.5f * (z0 + z1), 0.5f * (t0 + t1))) return;
        b.Quad(kDeck, b.Vertex(WallPoint(z0, t0, kInset), plain, kSeam),
               b.Vertex(WallPoint(z0, t1, kInset), plain, kSeam), b.Vertex(WallPoint(z1, t1, kInset), plain, kSeam),
               b.Vertex(WallPoint(z1, t0, kInset), plain, kSeam), facing);
    };
    const int around = int(std::ceil(2 * kPi / kStep));
    for (const float z : {15.4f, 15.9f, 16.5f, 17.2f}) {
        for (int i = 0; i < around; ++i) {
            const float t = -kPi + kStep * float(i);
            const float3 p = WallPoint(z, t);
            strip(z - kHalf, t, z + kHalf, t + kStep, {-p.x, 0.5f - p.y, 0});
        }
    }
    for (const float theta : {-1.25f, -0.47f, 0.47f, 1.25f}) {
        const float half = kHalf / 2.4f;  // radians, at about the wall's radius
        const int along = int(std::ceil((17.35f - kAftWallZ) / 0.1f));
        for (int i = 0; i < along; ++i) {
            const float z = kAftWallZ + 0.1f * float(i);
            const float3 p = WallPoint(z, theta);
            strip(z, theta - half, z + 0.1f, theta + half, {-p.x, 0.5f - p.y, 0});
        }
    }
}

/// Each pane's well through the skin and the dark frame round it on the wall.
void AddWindowFrames(Builder& b, float2 plain) {
    constexpr int kSteps = 8;
    constexpr float kFrameInset = kWallInset + 0.008f;  // proud of the wall
    constexpr float kBandZ = 0.05f, kBandTheta = 0.022f;
    for (const hull::WindowPane& p : hull::WindowPanes()) {
        // Round the pane's edge, corner to corner.
        const float2 corners[] = {
            {p.aftZ, p.fromTheta}, {p.aftZ, p.toTheta}, {p.foreZ, p.toTheta}, {p.foreZ, p.fromTheta}};
        const float2 grow[] = {
            {-kBandZ, -kBandTheta}, {-kBandZ, kBandTheta}, {kBandZ, kBandTheta}, {kBandZ, -kBandTheta}};
        for (int edge = 0; edge < 4; ++edge) {
            const int next = (edge + 1) % 4;
            for (int k = 0; k < kSteps; ++k) {
                const float t0 = float(k) / kSteps, t1 = float(k + 1) / kSteps;
                const float2 e0 = glm::mix(corners[edge], corners[next], t0),
                             e1 = glm::mix(corners[edge], corners[next], t1);
                const float2 g0 = glm::mix(corners[edge] + grow[edge], corners[next] + grow[next], t0);
                const float2 g1 = glm::mix(corners[edge] + grow[edge], corners[next] + grow[next], t1);
                const float2 mid = 0.5f * (e0 + e1);
                const float3 inward = -glm::normalize(WallPoint(mid.x, mid.y, 0) - WallPoint(mid.x, mid.y, 0.5f));
                // The well, from the frame out to the skin, facing the pane's middle.
                const float3 centre = WallPoint(0.5f * (p.aftZ + p.foreZ), 0.5f * (p.fromTheta + p.toTheta), 0.05f);
                b.Quad(kDeck, b.Vertex(WallPoint(e0.x, e0.y, kFrameInset), plain, kRevealColor),
                       b.Vertex(WallPoint(e1.x, e1.y, kFrameInset), plain, kRevealColor),
                       b.Vertex(WallPoint(e1.x, e1.y, 0), plain, kRevealColor),
                       b.Vertex(WallPoint(e0.x, e0.y, 0), plain, kRevealColor),
                       centre - WallPoint(mid.x, mid.y, 0.05f));
                b.Quad(kDeck, b.Vertex(WallPoint(e0.x, e0.y, kFrameInset), plain, kFrameColor),
                       b.Vertex(WallPoint(e1.x, e1.y, kFrameInset), plain, kFrameColor),
                       b.Vertex(WallPoint(g1.x, g1.y, kFrameInset), plain, kFrameColor),
                       b.Vertex(WallPoint(g0.x, g0.y, kFrameInset), plain, kFrameColor), inward);
            }
        }
    }
}

/// A quad for each pane, halfway through the wall, its corners in order round it.
void AddWindowApertures(Builder& b) {
    for (const hull::WindowPane& p : hull::WindowPanes()) {
        const float3 a = WallPoint(p.aftZ, p.fromTheta, 0.05f), c = WallPoint(p.foreZ, p.toTheta, 0.05f);
        b.Quad(kDeck, b.Vertex(a), b.Vertex(WallPoint(p.aftZ, p.toTheta, 0.05f)), b.Vertex(c),
               b.Vertex(WallPoint(p.foreZ, p.fromTheta, 0.05f)), float3(0));
    }
}

// --- Texture ---------------------------------------------------------------------------------------------------------

/// The texture, shared out in rows, and the painting on it.
class Atlas {
public:
    explicit Atlas(qlor::bake::Lettering& legends, qlor::bake::Lettering& display)
        : image(kTexelsAcross, kTexelsHigh, {255, 255, 255, 0}),
          heights(kTexelsAcross, kTexelsHigh, Level(relief::kFlush)),
          mLegends(legends),
          mDisplay(display) {
        plain = Uv(Allocate(32, 32), {16, 16});
    }

    struct Region {
        int x, y, w, h;
    };

    /// Throws Error when the texture is full.
    Region Allocate(int w, int h) {
        constexpr int kGap = 6;  // keeps mip levels from mixing neighbours
        if (mRowX + w > kTexelsAcross) {
            mRowY += mRowHeight + kGap;
            mRowX = 0;
            mRowHeight = 0;
        }
        if (w > kTexelsAcross || mRowY + h > kTexelsHigh)
            throw qlor::Error("The flight deck's texture has no room for {0} x {1}", w, h);
        const Region region{mRowX, mRowY, w, h};
        mRowX += w + kGap;
        mRowHeight = std::max(mRowHeight, h);
        return region;
    }
    float2 Uv(const Region& r, float2 texel) const {
        return {(float(r.x) + texel.x) / kTexelsAcross, (float(r.y) + texel.y) / kTexelsHigh};
    }

    void Fill(const Region& r, Color32 color) { Fill(r, 0, 0, r.w, r.h, color); }
    void Fill(const Region& r, int x, int y, int w, int h, Color32 color) {
        for (int j = std::max(y, 0); j < std::min(y + h, r.h); ++j)
            for (int i = std::max(x, 0); i < std::min(x + w, r.w); ++i) image.At(r.x + i, r.y + j) = color;
    }
    void Outline(const Region& r, int x, int y, int w, int h, int line, Color32 color) {
        Fill(r, x, y, w, line, color);
        Fill(r, x, y + h - line, w, line, color);
        Fill(r, x, y, line, h, color);
        Fill(r, x + w - line, y, line, h, color);
    }
    /// Sets the relief of a rectangle of the region, as `Fill` sets its colour.
    void Sink(const Region& r, int x, int y, int w, int h, uint8_t height) {
        for (int j = std::max(y, 0); j < std::min(y + h, r.h); ++j)
            for (int i = std::max(x, 0); i < std::min(x + w, r.w); ++i) heights.At(r.x + i, r.y + j) = Level(height);
    }
    void SinkOutline(const Region& r, int x, int y, int w, int h, int line, uint8_t height) {
        Sink(r, x, y, w, line, height);
        Sink(r, x, y + h - line, w, line, height);
        Sink(r, x, y, line, h, height);
        Sink(r, x + w - line, y, line, h, height);
    }
    /// Text centred on (x, y) of the region, `height` texels tall, squeezed to fit `maxWidth` if need be.
    void Text(const Region& r, const std::string& text, float x, float y, int height, Color32 color, bool mono = false,
              int maxWidth = 0) {
        if (text.empty()) return;
        qlor::bake::Lettering& type = mono ? mDisplay : mLegends;
        Image lettering = type.Render(text, height);
        if (maxWidth > 0 && lettering.width > maxWidth)
            lettering = type.Render(text, height, float(maxWidth) / float(lettering.width));
        // The stamp clips to the whole picture; keep it to the region by painting into a copy of it.
        Image part(r.w, r.h);
        for (int j = 0; j < r.h; ++j)
            for (int i = 0; i < r.w; ++i) part.At(i, j) = image.At(r.x + i, r.y + j);
        qlor::bake::Stamp(part, lettering, {x, y + float(lettering.height) / 2 - float(height) * 0.62f}, 0, color);
        image.Paste(part, r.x, r.y);
    }

    Image image;
    Image heights;
    float2 plain;

private:
    static Color32 Level(uint8_t height) { return {height, height, height, 255}; }

    qlor::bake::Lettering& mLegends;
    qlor::bake::Lettering& mDisplay;
    int mRowX = 0, mRowY = 0, mRowHeight = 0;
};

// --- Panels ----------------------------------------------------------------------------------------------------------

/// A flat plate with its own part of the texture, framed by `origin` (its lower left corner) and two unit axes.
struct Plate {
    float3 origin, right, up;
    float width, height;
    float texelsPerMetre = 640;  ///< of its legends: more where the eye is near

    float3 Out() const { return glm::normalize(glm::cross(up, right)); }
    float3 At(float u, float v, float w = 0) const { return origin + u * right + v * up + w * Out(); }
};

/// Where a point of a plate's plane lies on it, in the plate's metres.
float2 OnPlate(const Plate& plate, float3 p) {
    return {glm::dot(p - plate.origin, plate.right), glm::dot(p - plate.origin, plate.up)};
}

/// The parts that a plate carries, in metres from its lower left corner.
struct Toggle {
    float u, v;
    std::string label;
};
struct Knob {
    float u, v;
    std::string label;
};
struct LitButton {
    float u, v, w, h;
    std::string text;
    Color32 color;
};
struct Legend {
    float u, v;
    std::string text;
    float size = 0.011f;  ///< metres tall
};
struct Group {
    float u, v, w, h;
};
struct StaticDisplay {
    float u, v;
    std::vector<std::string> lines;
};
struct LiveDisplay {
    float u, v;  ///< its centre
};

struct PanelLayout {
    std::vector<Toggle> toggles = {};
    std::vector<Knob> knobs = {};
    std::vector<LitButton> buttons = {};
    std::vector<Legend> legends = {};
    std::vector<Group> groups = {};
    std::vector<StaticDisplay> displays = {};
    std::vector<LiveDisplay> live = {};
    std::vector<float2> breakers = {};
    std::vector<float2> keys = {};  ///< small square push keys
};

/// Paints the plate's face and builds it with what it carries.
class PanelMaker {
public:
    PanelMaker(Builder& builder, Atlas& atlas) : b(builder), mAtlas(atlas) {}

    void Make(const Plate& plate, const PanelLayout& layout) {
        const float density = plate.texelsPerMetre;
        const Atlas::Region region = mAtlas.Allocate(int(plate.width * density) + 1, int(plate.height * density) + 1);
        mAtlas.Fill(region, kPlateColor);
        // The seam where the face meets its rim, kept off the region's edge so that a texel seen at a slant still
        // finds the face's colour.
        using relief::kSeamInset, relief::kSeamWidth;
        mAtlas.Outline(region, kSeamInset, kSeamInset, region.w - 2 * kSeamInset, region.h - 2 * kSeamInset, kSeamWidth,
                       kSeamColor);
        mAtlas.SinkOutline(region, kSeamInset, kSeamInset, region.w - 2 * kSeamInset, region.h - 2 * kSeamInset,
                           kSeamWidth, relief::kSeam);
        const auto texel = [&](float u, float v) { return float2(u * density, v * density); };
        AddFace(plate, region);
        const int line = 2;
        for (const Group& g : layout.groups) {
            const float2 at = texel(g.u, g.v), size = texel(g.w, g.h);
            mAtlas.Outline(region, int(at.x), int(at.y), int(size.x), int(size.y), line, kLegendColor);
            mAtlas.SinkOutline(region, int(at.x), int(at.y), int(size.x), int(size.y), line, relief::kGroove);
        }
        for (const Legend& legend : layout.legends) {
            const float2 at = texel(legend.u, legend.v);
            mAtlas.Text(region, legend.text, at.x, at.y, int(legend.size * density), kLegendColor);
        }
        const auto inside = [&](float u, float v) { return InsideWall(plate.At(u, v)); };
        for (const Toggle& t : layout.toggles) {
            if (!inside(t.u, t.v)) continue;
            AddToggle(plate, t.u, t.v);
            Label(region, t.label, texel(t.u, t.v - 0.026f), density);
        }
        for (const Knob& k : layout.knobs) {
            if (!inside(k.u, k.v)) continue;
            AddKnob(plate, k.u, k.v);
            Label(region, k.label, texel(k.u, k.v - 0.03f), density);
        }
        for (const float2& breaker : layout.breakers)
            if (inside(breaker.x, breaker.y))
                b.Bar(kDeck, plate.At(breaker.x, breaker.y), plate.At(breaker.x, breaker.y, 0.012f), 0.0045f,
                      kBreakerColor);
        for (const float2& key : layout.keys)
            if (inside(key.x, key.y)) AddBox(plate, key.x, key.y, 0.009f, 0.009f, 0.006f, kSwitchBase);
        for (const LitButton& button : layout.buttons)
            if (inside(button.u, button.v)) AddLitButton(plate, button);
        for (const StaticDisplay& display : layout.displays) AddStaticDisplay(plate, display);
        for (const LiveDisplay& display : layout.live) AddBezel(plate, display.u, display.v);
    }

private:
    /// A switch's name, 11 mm tall and at most 60 mm wide.
    void Label(const Atlas::Region& region, const std::string& text, float2 at, float density) {
        mAtlas.Text(region, text, at.x, at.y, int(0.011f * density), kLegendColor, false, int(0.06f * density));
    }

    /// The face, a grid whose points keep inside the wall, each textured where it lands, so that the wall crops the
    /// plate; and a dark rim round it, a little proud.
    void AddFace(const Plate& plate, const Atlas::Region& region) {
        constexpr int kCells = 8;
        std::vector<float3> points;
        std::vector<uint32_t> ids;
        for (int i = 0; i <= kCells; ++i) {
            for (int j = 0; j <= kCells; ++j) {
                const float3 p = Confine(plate.At(plate.width * float(j) / kCells, plate.height * float(i) / kCells));
                const float2 at = OnPlate(plate, p) * plate.texelsPerMetre;
                points.push_back(p);
                ids.push_back(b.Vertex(p, mAtlas.Uv(region, at), kPlain));
            }
        }
        const auto at = [](int i, int j) { return size_t(i) * (kCells + 1) + size_t(j); };
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j)
                b.Quad(kDeck, ids[at(i, j)], ids[at(i, j + 1)], ids[at(i + 1, j + 1)], ids[at(i + 1, j)], plate.Out());
        std::vector<float3> rim;
        rim.reserve(4 * kCells);
        for (int j = 0; j < kCells; ++j) rim.push_back(points[at(0, j)]);
        for (int i = 0; i < kCells; ++i) rim.push_back(points[at(i, kCells)]);
        for (int j = kCells; j > 0; --j) rim.push_back(points[at(kCells, j)]);
        for (int i = kCells; i > 0; --i) rim.push_back(points[at(i, 0)]);
        for (size_t k = 0; k < rim.size(); ++k) {
            const float3 a = rim[k], c = rim[(k + 1) % rim.size()];
            if (glm::distance(a, c) > 1e-3f) b.Bar(kDeck, a, c, 0.004f, kPanelBacking);
        }
    }

    void AddToggle(const Plate& plate, float u, float v) {
        b.Bar(kDeck, plate.At(u, v), plate.At(u, v, 0.006f), 0.0055f, kSwitchBase);
        b.Bar(kDeck, plate.At(u, v, 0.005f), plate.At(u, v + 0.007f, 0.022f), 0.0018f, kSwitchBat);
    }

    void AddKnob(const Plate& plate, float u, float v) {
        constexpr int kSides = 10;
        constexpr float kRadius = 0.011f, kDepth = 0.012f;
        std::vector<uint32_t> top;
        const uint32_t middle = b.Vertex(plate.At(u, v, kDepth), mAtlas.plain, kKnobColor);
        for (int i = 0; i <= kSides; ++i) {
            const float a = 2 * kPi * float(i) / kSides;
            const float du = kRadius * std::cos(a), dv = kRadius * std::sin(a);
            top.push_back(b.Vertex(plate.At(u + du, v + dv, kDepth), mAtlas.plain, kKnobColor));
        }
        for (int i = 0; i < kSides; ++i) {
            b.Triangle(kDeck, middle, top[size_t(i)], top[size_t(i) + 1], plate.Out());
            const float a0 = 2 * kPi * float(i) / kSides, a1 = 2 * kPi * float(i + 1) / kSides;
            const float3 r0 = plate.At(u + kRadius * std::cos(a0), v + kRadius * std::sin(a0));
            const float3 r1 = plate.At(u + kRadius * std::cos(a1), v + kRadius * std::sin(a1));
            const float3 outward = 0.5f * (r0 + r1) - plate.At(u, v);
            b.Quad(kDeck, b.Vertex(r0, mAtlas.plain, kKnobColor), b.Vertex(r1, mAtlas.plain, kKnobColor),
                   b.Vertex(r1 + kDepth * plate.Out(), mAtlas.plain, kKnobColor),
                   b.Vertex(r0 + kDepth * plate.Out(), mAtlas.plain, kKnobColor), outward);
        }
        // The pointer.
        b.Bar(kDeck, plate.At(u, v, kDepth), plate.At(u, v + kRadius * 0.9f, kDepth), 0.0015f, kSwitchBat);
    }

    /// A box on the plate, `w` by `h` across and `depth` out, its face textured by `face` if given.
    void AddBox(const Plate& plate, float u, float v, float w, float h, float depth, float4 color,
                const Atlas::Region* face = nullptr) {
        const float3 out = plate.Out();
        const float3 c[] = {plate.At(u - w / 2, v - h / 2), plate.At(u + w / 2, v - h / 2),
                            plate.At(u + w / 2, v + h / 2), plate.At(u - w / 2, v + h / 2)};
        const auto faceUv = [&](int i) {
            if (!face) return mAtlas.plain;
            return mAtlas.Uv(*face, {(i == 1 || i == 2) ? float(face->w) : 0.0f, i >= 2 ? float(face->h) : 0.0f});
        };
        const float4 faceColor = face ? kPlain : color;
        uint32_t front[4];
        for (int i = 0; i < 4; ++i) front[i] = b.Vertex(c[i] + depth * out, faceUv(i), faceColor);
        b.Quad(kDeck, front[0], front[1], front[2], front[3], out);
        for (int i = 0; i < 4; ++i) {
            const int n = (i + 1) % 4;
            b.Quad(kDeck, b.Vertex(c[i], mAtlas.plain, color), b.Vertex(c[n], mAtlas.plain, color),
                   b.Vertex(c[n] + depth * out, mAtlas.plain, color), b.Vertex(c[i] + depth * out, mAtlas.plain, color),
                   0.5f * (c[i] + c[n]) - plate.At(u, v));
        }
    }

    void AddLitButton(const Plate& plate, const LitButton& button) {
        const Atlas::Region face = mAtlas.Allocate(int(button.w * 2000), int(button.h * 2000));
        // A lit cap has dark lettering; an unlit one a light legend that glows as the panels' do.
        const bool lit = button.color.a > 100;
        mAtlas.Fill(face, {18, 18, 20, 0});
        mAtlas.Fill(face, 3, 3, face.w - 6, face.h - 6, button.color);
        mAtlas.Text(face, button.text, float(face.w) / 2, float(face.h) / 2, int(face.h * 0.42f),
                    lit ? Color32{12, 10, 8, 255} : kLegendColor, false, face.w - 10);
        AddBox(plate, button.u, button.v, button.w, button.h, 0.008f, kSwitchBase, &face);
    }

    /// A display that shows a fixed picture of its own: a dark glass with green lines of text.
    void AddStaticDisplay(const Plate& plate, const StaticDisplay& display) {
        constexpr int kPixels = 256;
        const Atlas::Region face = mAtlas.Allocate(kPixels, kPixels);
        mAtlas.Fill(face, kDisplayGlass);
        const Color32 green{90, 235, 140, 255}, dim{40, 120, 80, 255};
        mAtlas.Outline(face, 6, 6, kPixels - 12, kPixels - 12, 2, dim);
        // The glass lies 2 mm behind its frame, the outline on the frame's inner edge: seen at a slant, the frame's
        // edge then hides a band of the picture on the far side and shows the glass's edge on the near side.
        constexpr int kFrame = 8;
        mAtlas.Sink(face, kFrame, kFrame, kPixels - 2 * kFrame, kPixels - 2 * kFrame, relief::kGlass);
        for (size_t i = 0; i < display.lines.size(); ++i) {
            const float y = float(kPixels) - 26 - float(i) * 21;
            mAtlas.Text(face, display.lines[i], float(kPixels) / 2, y, 15, i == 0 ? green : Color32{150, 230, 170, 255},
                        true, kPixels - 24);
        }
        const float3 out = plate.Out();
        const float half = kDisplaySize / 2;
        const auto corner = [&](float du, float dv, float2 t) {
            return b.Vertex(plate.At(display.u + du, display.v + dv) + 0.001f * out, mAtlas.Uv(face, t), kPlain);
        };
        b.Quad(kDeck, corner(-half, -half, {0, 0}), corner(half, -half, {kPixels, 0}),
               corner(half, half, {kPixels, kPixels}), corner(-half, half, {0, kPixels}), out);
        AddBezel(plate, display.u, display.v);
    }

    /// The dark frame round a display's glass, with a row of keys under it.
    void AddBezel(const Plate& plate, float u, float v) {
        const float inner = kDisplaySize / 2, outer = inner + kBezelWidth, mid = 0.5f * (inner + outer);
        const float half = 0.5f * kBezelWidth;
        const float2 sides[][2] = {{{-outer, -mid}, {outer, -mid}},
                                   {{-outer, mid}, {outer, mid}},
                                   {{-mid, -inner}, {-mid, inner}},
                                   {{mid, -inner}, {mid, inner}}};
        for (const auto& [from, to] : sides) {
            const float3 a = plate.At(u + from.x, v + from.y, half), c = plate.At(u + to.x, v + to.y, half);
            b.Bar(kDeck, a, c, half, kRubber);
        }
        for (int k = 0; k < 6; ++k)
            AddBox(plate, u - 0.075f + 0.03f * float(k), v - outer - 0.012f, 0.016f, 0.008f, 0.005f, kSwitchBase);
    }

    Builder& b;
    Atlas& mAtlas;
};

// --- Solids ----------------------------------------------------------------------------------------------------------

/// A box with rounded edges about `centre` along the axes `x`, `y`, `z`, `half` its half-extents; `inside` turns it
/// inside out.
void RoundBox(Builder& b, float2 plain, float3 centre, const float3 (&axes)[3], float3 half, float radius, float4 color,
              int steps = 4) {
    const float3 inner = glm::max(half - radius, float3(0));
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            b.Grid(
                kDeck, steps + 1, steps + 1,
                [&](int i, int j) {
                    float3 q(0);
                    q[axis] = sign * half[axis];
                    q[u] = half[u] * (2 * float(i) / steps - 1);
                    q[v] = half[v] * (2 * float(j) / steps - 1);
                    const float3 core = glm::clamp(q, -inner, inner);
                    const float3 d = q - core;
                    const float3 local = core + (glm::length(d) > 0 ? radius * glm::normalize(d) : float3(0));
                    return std::pair{centre + local.x * axes[0] + local.y * axes[1] + local.z * axes[2], plain};
                },
                [&](float3 p) { return p - centre; });
        }
    }
    // The grids' vertices take the colour.
    auto& colors = b.Data().colors;
    for (size_t i = colors.size() - size_t(6 * (steps + 1) * (steps + 1)); i < colors.size(); ++i) colors[i] = color;
}

const float3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

/// Axes turned about x by `degrees`, leaning the box's top backward for positive angles.
struct Axes {
    float3 v[3];
};
Axes Tilted(float degrees) {
    const quaternion q = qlor::AngleAxis(-degrees, {1, 0, 0});
    return {{q * float3(1, 0, 0), q * float3(0, 1, 0), q * float3(0, 0, 1)}};
}

void AddSeat(Builder& b, float2 plain, float x, float3 eye) {
    const float3 pan{x, eye.y - 0.83f, eye.z - 0.02f};
    RoundBox(b, plain, pan, kAxes, {0.25f, 0.055f, 0.26f}, 0.04f, kCushionColor);
    const Axes back = Tilted(12);
    RoundBox(b, plain, {x, eye.y - 0.38f, eye.z - 0.36f}, back.v, {0.25f, 0.4f, 0.06f}, 0.05f, kCushionColor);
    RoundBox(b, plain, {x, eye.y + 0.1f, eye.z - 0.45f}, back.v, {0.14f, 0.1f, 0.06f}, 0.04f, kCushionColor);
    // The frame: a shell behind the back, side rails and the pedestal to the floor.
    RoundBox(b, plain, {x, eye.y - 0.38f, eye.z - 0.43f}, back.v, {0.27f, 0.42f, 0.025f}, 0.015f, kSeatFrame, 2);
    for (const float side : {-1.0f, 1.0f})
        RoundBox(b, plain, {x + side * 0.26f, pan.y - 0.02f, pan.z}, kAxes, {0.015f, 0.05f, 0.26f}, 0.01f, kSeatFrame,
                 2);
    const float pedestal = 0.5f * (pan.y - 0.055f - kFloorY);
    RoundBox(b, plain, {x, kFloorY + pedestal, pan.z - 0.05f}, kAxes, {0.16f, pedestal, 0.18f}, 0.02f, kSeatFrame, 2);
}

/// The hood over the forward panel: a lip that faces the eye, a top that runs forward under the windscreen and an
/// underside back to the panel. It spans the cabin, its top lowered wherever the windscreen comes down lower.
void AddGlareShield(Builder& b, float2 plain, float3 lipTop, float lipHeight, float3 panelTop) {
    constexpr float kForeZ = 18.35f;
    const float2 section[] = {{lipTop.z, lipTop.y - lipHeight},
                              {lipTop.z, lipTop.y},
                              {lipTop.z + 0.02f, lipTop.y + 0.004f},
                              {lipTop.z + 0.05f, lipTop.y - 0.006f},
                              {kForeZ, lipTop.y - 0.4f},
                              {kForeZ, panelTop.y - 0.07f},
                              {panelTop.z, panelTop.y}};
    constexpr int n = std::size(section);
    constexpr int kAcross = 32;
    constexpr float kHalfWidth = 1.5f;
    std::vector<uint32_t> ids;
    for (int i = 0; i <= kAcross; ++i) {
        const float x = -kHalfWidth + 2 * kHalfWidth * float(i) / kAcross;
        for (int k = 0; k < n; ++k) {
            const float3 p = Confine(ConfineBelow({x, section[k].y, section[k].x}, 0.015f), 0.015f);
            ids.push_back(b.Vertex(p, plain, kShieldColor));
        }
    }
    const auto at = [](int i, int k) { return size_t(i) * n + size_t(k); };
    for (int i = 0; i < kAcross; ++i) {
        for (int k = 0; k < n; ++k) {
            const int next = (k + 1) % n;
            const float2 d = section[next] - section[k];
            // Outward from the section's loop, which runs clockwise seen from +x.
            const float3 outward(0, -d.x, d.y);
            b.Quad(kDeck, ids[at(i, k)], ids[at(i, next)], ids[at(i + 1, next)], ids[at(i + 1, k)], outward);
        }
    }
}

/// The mode buttons and the alarm on the glare shield's lip, each side of the combiner.
void AddLipButtons(Builder& b, Atlas& atlas, float3 lipTop, float lipHeight) {
    constexpr float kHalfWidth = 0.66f;
    const Plate lip{{-kHalfWidth, lipTop.y - lipHeight + 0.002f, lipTop.z - 0.002f},
                    {1, 0, 0},
                    {0, 1, 0},
                    2 * kHalfWidth,
                    lipHeight - 0.004f,
                    900};
    // The alarm's red lens is dark until something goes wrong; the modes that the flight is in are lit.
    constexpr Color32 kAlarm{96, 18, 14, 0}, kAuto{120, 235, 150, 170}, kOff{46, 48, 52, 0};
    const struct {
        const char* text;
        Color32 color;
    } buttons[] = {{"MASTER ALARM", kAlarm}, {"PITCH AUTO", kAuto}, {"PITCH CSS", kOff},
                   {"R/Y AUTO", kAuto},      {"R/Y CSS", kOff},     {"SPD BRK", kAuto}};
    PanelLayout layout;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 6; ++i) {
            const float x = -0.4f + 0.04f * float(i);
            const float u = (side == 0 ? x : -x) + kHalfWidth;
            layout.buttons.push_back({u, lip.height / 2, 0.034f, 0.011f, buttons[i].text, buttons[i].color});
        }
    }
    PanelMaker(b, atlas).Make(lip, layout);
}

/// A plain sheet over the plate's outline, cut by the wall.
void AddSheet(Builder& b, float2 plain, const Plate& plate, float4 color) {
    constexpr int kCells = 8;
    b.Grid(
        kDeck, kCells + 1, kCells + 1,
        [&](int i, int j) {
            return std::pair{Confine(plate.At(plate.width * float(j) / kCells, plate.height * float(i) / kCells)),
                             plain};
        },
        [&](float3) { return plate.Out(); });
    auto& colors = b.Data().colors;
    std::fill(colors.end() - (kCells + 1) * (kCells + 1), colors.end(), color);
}

// --- The deck --------------------------------------------------------------------------------------------------------

struct Eye {
    float3 at;
    float3 From(float3 offset) const { return at + offset; }
};

Plate ForwardPlate(const Eye& eye, float leftX, float rightX, float bottomV, float topV) {
    const quaternion lean = qlor::AngleAxis(kPanelLeanDegrees, {1, 0, 0});
    const float3 up = lean * float3(0, 1, 0), out = lean * float3(0, 0, -1);
    const float3 centre = eye.From(kMultiFunctionFromEye) - 0.006f * out;
    const float3 origin = float3(leftX, centre.y, centre.z) + bottomV * up;
    return {origin, {1, 0, 0}, up, rightX - leftX, topV - bottomV};
}

constexpr float kRow1 = 0.1f, kRow2 = 0.045f;  ///< of the forward panel's switches, metres above its foot

/// A block of eight switches in two rows and two knobs beside them, framed, with its title over it; the knobs on the
/// side given.
void AddSwitchBlock(PanelLayout& layout, float u0, const char* title, const std::array<const char*, 8>& names,
                    bool knobsRight) {
    const float first = u0 + (knobsRight ? 0.04f : 0.12f);
    for (int i = 0; i < 8; ++i)
        layout.toggles.push_back({first + 0.06f * float(i % 4), i < 4 ? kRow1 : kRow2, names[size_t(i)]});
    const float knob = knobsRight ? u0 + 0.3f : u0 + 0.04f;
    layout.knobs.insert(layout.knobs.end(), {{knob, kRow1, "HUD BRT"}, {knob, kRow2, "PANEL"}});
    layout.groups.push_back({u0, 0.012f, 0.345f, 0.128f});
    layout.legends.push_back({u0 + 0.1725f, 0.155f, title});
}

/// Three switches in a row under a display at `u`.
void AddDisplaySwitches(PanelLayout& layout, float u, const std::array<const char*, 3>& names) {
    for (int i = 0; i < 3; ++i) layout.toggles.push_back({u + 0.06f * float(i - 1), kRow2, names[size_t(i)]});
}

void AddForwardPanel(Builder& b, Atlas& atlas, const Eye& eye) {
    PanelMaker maker(b, atlas);
    // The panel's top lies just under the glare shield; its sides are cut by the wall, which narrows toward the roof.
    constexpr float bottom = -0.245f, top = 0.14f;
    // The commander's plate: the attitude ball and heading ticker, the multi-function and the analog displays.
    Plate commander = ForwardPlate(eye, -1.32f, -0.125f, bottom, top);
    commander.texelsPerMetre = 1280;  // in front of the eye: its labels are read from a desk's default view
    const float2 mfd = OnPlate(commander, eye.From(kMultiFunctionFromEye));
    const float2 analog = OnPlate(commander, eye.From(kAnalogFromEye));
    const float2 ball = OnPlate(commander, eye.From(kBallFromEye));
    const float2 ticker = OnPlate(commander, eye.From(kTickerFromEye));
    PanelLayout left{.toggles = {{ball.x - 0.03f, kRow2, "ADI"}, {ball.x + 0.03f, kRow2, "RATE"}},
                     .knobs = {{ball.x - 0.1f, ball.y + 0.01f, "ADI ATT"}, {ball.x - 0.1f, ball.y - 0.08f, "HUD MODE"}},
                     .legends = {{ball.x, ticker.y - 0.058f, "HEADING"}},
                     .live = {{mfd.x, mfd.y}, {analog.x, analog.y}}};
    AddSwitchBlock(left, 0.08f, "FLIGHT CONTROL",
                   {"HUD PWR", "AIR DATA", "RHC PWR", "TRIM", "NWS", "ANTISKID", "BRAKES", "PROBE"}, true);
    AddDisplaySwitches(left, mfd.x, {"DISPLAY", "BRIGHT", "MODE"});
    AddDisplaySwitches(left, analog.x, {"RADAR ALT", "TACAN", "MLS"});
    maker.Make(commander, left);
    // The bezels round the ball and the ticker.
    for (const auto& [at, radius] : {std::pair{ball, 0.052f}, std::pair{ticker, 0.046f}}) {
        constexpr int kSides = 20;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 2 * kPi * float(i) / kSides, a1 = 2 * kPi * float(i + 1) / kSides;
            b.Bar(kDeck, commander.At(at.x + radius * std::cos(a0), at.y + radius * std::sin(a0), 0.004f),
                  commander.At(at.x + radius * std::cos(a1), at.y + radius * std::sin(a1), 0.004f), 0.005f, kRubber);
        }
    }

    // The middle: a display of the systems, the gear's arming and two switches.
    const Plate middle = ForwardPlate(eye, -0.12f, 0.12f, bottom, top);
    PanelLayout centre{.toggles = {{0.035f, kRow2, "LIGHTS"}, {0.205f, kRow2, "CAMERA"}},
                       .buttons = {{0.12f, 0.06f, 0.05f, 0.03f, "GEAR ARM", {250, 180, 60, 180}}},
                       .displays = {{0.12f,
                                     mfd.y,
                                     {"SYSTEMS 1/3", "HYD   1    2    3", "PRS 3010 3020 3005", "QTY  62   64   61",
                                      "APU  RUN  RUN  RUN", "FUEL  48%  51%  47%", "BUS  A 28.1  B 28.0",
                                      "CAB  14.7 PSI  21 C", "O2   21%   N2 79%", "FREON  LOOP 1  2 OK"}}}};
    maker.Make(middle, centre);

    // The pilot's side, the commander's mirrored: two displays of the systems and the flight-control switches.
    const Plate pilot = ForwardPlate(eye, 0.125f, 1.32f, bottom, top);
    const float first = -(eye.at.x + kAnalogFromEye.x) - pilot.origin.x;
    const float second = -(eye.at.x + kMultiFunctionFromEye.x) - pilot.origin.x;
    PanelLayout right;
    AddDisplaySwitches(right, first, {"DISPLAY", "BRIGHT", "MODE"});
    AddDisplaySwitches(right, second, {"AIR DATA", "ADI", "RATE"});
    AddSwitchBlock(right, 0.775f, "FLIGHT CONTROL",
                   {"HUD PWR", "RHC PWR", "WIPER", "TRIM", "DEFOG", "PEDALS", "PROBE", "ALT FLAP"}, false);
    right.displays = {
        {first,
         mfd.y,
         {"ELECTRICAL", "FC   1    2    3", "AMPS 212 205 220", "VOLT 30.1 30.0 30.2", "MAIN A  B  C  ON",
          "ESS  1  2  3  ON", "AC   1  2  3  ON", "INV  OK OK OK", "TEMP  COOL  COOL", "H2  88%   O2  86%"}},
        {second,
         mfd.y,
         {"ENTRY TRAJ", "RANGE   ----", "ENERGY   NOMINAL", "DRAG    --", "ROLL REF   --", "GUIDANCE   AUTO",
          "DAP   AUTO  AUTO", "NAV   TACAN  OK", "AIR DATA  INCORP", "MODE  APPROACH"}}};
    maker.Make(pilot, right);

    // Behind the plates: the panel's dark backing, and the knee panel from its foot down to the floor.
    const Plate whole = ForwardPlate(eye, -1.5f, 1.5f, bottom - 0.01f, top + 0.01f);
    const float3 back = -0.004f * whole.Out();
    AddSheet(b, atlas.plain, {whole.origin + back, whole.right, whole.up, whole.width, whole.height}, kPanelBacking);
    const float3 kneeTop = whole.origin + back;
    const float3 knee{kneeTop.x, eye.at.y - 0.86f, kneeTop.z + 0.06f}, foot{kneeTop.x, kFloorY, kneeTop.z + 0.45f};
    for (const auto& [upper, lower] : {std::pair{kneeTop, knee}, std::pair{knee, foot}}) {
        const float3 up = upper - lower;
        AddSheet(b, atlas.plain, {lower, {1, 0, 0}, glm::normalize(up), whole.width, glm::length(up)}, kPanelBacking);
    }
}

/// The console between the seats: a sloping face of keys and switches from the forward panel back between the seats.
void AddCentreConsole(Builder& b, Atlas& atlas, const Eye& eye) {
    const float3 foreTop{0, eye.at.y - 0.5f, eye.at.z + 0.47f}, aftTop{0, eye.at.y - 0.72f, eye.at.z - 0.42f};
    const float3 along = glm::normalize(foreTop - aftTop);
    const float width = 0.4f, length = glm::length(foreTop - aftTop);
    const Plate face{aftTop - float3(width / 2, 0, 0), {1, 0, 0}, along, width, length};
    PanelLayout layout{
        .legends = {{0.2f, length - 0.05f, "KEYBOARD"}, {0.2f, 0.36f, "COMMUNICATION"}, {0.2f, 0.16f, "LIGHTING"}},
        .groups = {{0.03f, 0.2f, 0.34f, 0.2f}, {0.03f, 0.02f, 0.34f, 0.17f}}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
            layout.keys.push_back({0.09f + 0.045f * float(column), length - 0.1f - 0.03f * float(row)});
    const char* comm[] = {"UHF", "VHF", "ICOM", "XMIT"};
    for (int i = 0; i < 4; ++i) layout.toggles.push_back({0.08f + 0.08f * float(i), 0.3f, comm[i]});
    const char* light[] = {"FLOOD", "PANEL", "NUMERIC", "ANNUNC"};
    for (int i = 0; i < 4; ++i) layout.knobs.push_back({0.08f + 0.08f * float(i), 0.1f, light[i]});
    PanelMaker(b, atlas).Make(face, layout);
    // Its sides and back, down to the floor.
    const auto vertex = [&](float3 p) { return b.Vertex(p, atlas.plain, kPanelBacking); };
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * width / 2;
        b.Quad(kDeck, vertex({x, aftTop.y, aftTop.z}), vertex({x, foreTop.y, foreTop.z}),
               vertex({x, kFloorY, foreTop.z}), vertex({x, kFloorY, aftTop.z}), {side, 0, 0});
    }
    b.Quad(kDeck, vertex({-width / 2, aftTop.y, aftTop.z}), vertex({width / 2, aftTop.y, aftTop.z}),
           vertex({width / 2, kFloorY, aftTop.z}), vertex({-width / 2, kFloorY, aftTop.z}), {0, 0, -1});
}

/// A console beside a seat, its top a plate of switches; the commander's holds the speed brake's housing.
void AddSideConsole(Builder& b, Atlas& atlas, const Eye& eye, float side) {
    const float inner = 0.78f, outer = 1.45f, topY = eye.at.y - 0.58f;
    const float aftZ = eye.at.z - 0.55f, foreZ = eye.at.z + 0.6f;
    const float x0 = side < 0 ? -outer : inner, x1 = side < 0 ? -inner : outer;
    const Plate top{{x0, topY, aftZ}, {1, 0, 0}, {0, 0, 1}, x1 - x0, foreZ - aftZ, 420};
    PanelLayout layout;
    const char* names[] = {"VENT", "FAN", "HEAT", "PUMP", "VALVE", "RELIEF", "SMOKE", "DUMP"};
    const float nearX = side < 0 ? top.width - 0.12f : 0.12f, farX = side < 0 ? 0.16f : top.width - 0.16f;
    for (int i = 0; i < 8; ++i) {
        const int row = i / 4, column = i % 4;
        const float u = nearX + (farX - nearX) * float(column) / 3;
        layout.toggles.push_back({u, 0.18f + 0.1f * float(row), names[i]});
    }
    layout.legends.push_back({0.5f * (nearX + farX), 0.4f, "ENVIRONMENT"});
    for (int i = 0; i < 12; ++i) layout.breakers.push_back({0.5f * (nearX + farX) - 0.16f + 0.03f * float(i), 0.5f});
    layout.legends.push_back({0.5f * (nearX + farX), 0.55f, "MAIN BUS"});
    PanelMaker(b, atlas).Make(top, layout);
    // The console's face toward the seat, down to the floor.
    const float x = side < 0 ? x1 : x0;
    const auto vertex = [&](float3 p) { return b.Vertex(Confine(p), atlas.plain, kPanelBacking); };
    b.Quad(kDeck, vertex({x, topY, aftZ}), vertex({x, topY, foreZ}), vertex({x, kFloorY, foreZ}),
           vertex({x, kFloorY, aftZ}), {-side, 0, 0});
    b.Quad(kDeck, vertex({x0, topY, aftZ}), vertex({x1, topY, aftZ}), vertex({x1, kFloorY, aftZ}),
           vertex({x0, kFloorY, aftZ}), {0, 0, -1});
}

void AddOverheadPanel(Builder& b, Atlas& atlas, const Eye& eye) {
    // From above the windscreen's aft edge back over the seats, facing down and back toward the eye.
    const float3 fore{0, eye.at.y + 0.36f, eye.at.z + 0.08f}, aft{0, eye.at.y + 0.72f, eye.at.z - 0.72f};
    const float3 up = glm::normalize(aft - fore);
    const float width = 1.1f, length = glm::length(aft - fore);
    // Seen from below, the plate's right is the cabin's right and its up runs aft.
    const Plate plate{fore + float3(-width / 2, 0, 0), {1, 0, 0}, up, width, length, 480};
    PanelLayout layout;
    const char* titles[] = {"AUDIO", "LIGHTS", "DISPLAYS", "ANNUNCIATOR"};
    for (int g = 0; g < 4; ++g) {
        const float u0 = 0.04f + 0.26f * float(g);
        layout.groups.push_back({u0, 0.05f, 0.24f, 0.22f});
        layout.legends.push_back({u0 + 0.12f, 0.285f, titles[g]});
        const char* names[] = {"CMD", "PLT", "MS", "PWR", "TEST", "BUS"};
        for (int i = 0; i < 6; ++i) {
            const int row = i / 3, column = i % 3;
            layout.toggles.push_back({u0 + 0.04f + 0.08f * float(column), 0.2f - 0.1f * float(row), names[i]});
        }
    }
    for (int row = 0; row < 4; ++row) {
        layout.legends.push_back(
            {0.55f, 0.36f + 0.09f * float(row) + 0.03f, row % 2 ? "CIRCUIT BREAKERS" : "MAIN BUS"});
        for (int i = 0; i < 28; ++i) layout.breakers.push_back({0.1f + 0.033f * float(i), 0.36f + 0.09f * float(row)});
    }
    PanelMaker(b, atlas).Make(plate, layout);
}

void AddAftPanel(Builder& b, Atlas& atlas) {
    const float z = kAftWallZ + 0.02f;
    const Plate plate{{0.8f, 1.2f, z}, {-1, 0, 0}, {0, 1, 0}, 1.6f, 0.9f, 300};
    PanelLayout layout{
        .legends = {{0.8f, 0.85f, "PAYLOAD STATION"}},
        .displays = {
            {0.4f, 0.55f, {"PAYLOAD BAY", "DOORS    CLOSED", "LATCH    LOCKED", "RADIATOR STOWED", "ARM      STOWED"}},
            {1.2f, 0.55f, {"ORBIT", "ALT    --", "INCL   --", "PERIOD --"}}}};
    const char* names[] = {"DOOR", "LATCH", "RAD", "ARM", "CAMERA", "FLOOD"};
    for (int i = 0; i < 6; ++i) layout.toggles.push_back({0.3f + 0.2f * float(i), 0.22f, names[i]});
    PanelMaker(b, atlas).Make(plate, layout);
}

void AddFloor(Builder& b, float2 plain) {
    const auto vertex = [&](float x, float z) { return b.Vertex(Confine({x, kFloorY, z}, 0.0f), plain, kFloorColor); };
    constexpr int kStrips = 8;
    for (int i = 0; i < kStrips; ++i) {
        const float z0 = kAftWallZ + (kForeWallZ - kAftWallZ) * float(i) / kStrips;
        const float z1 = kAftWallZ + (kForeWallZ - kAftWallZ) * float(i + 1) / kStrips;
        b.Quad(kDeck, vertex(-3, z0), vertex(3, z0), vertex(3, z1), vertex(-3, z1), {0, 1, 0});
    }
}

/// The stick about its pivot: a boot, the shaft and a grip canted forward, with a trigger and a thumb switch.
void AddStick(Builder& b, float2 plain) {
    RoundBox(b, plain, {0, 0.005f, 0}, kAxes, {0.045f, 0.025f, 0.045f}, 0.02f, kRubber, 3);
    b.Bar(kDeck, {0, 0.02f, 0}, {0, 0.1f, 0.005f}, 0.011f, kSwitchBat);
    const Axes cant = Tilted(-12);
    RoundBox(b, plain, {0, 0.16f, 0.012f}, cant.v, {0.024f, 0.065f, 0.03f}, 0.018f, kRubber, 3);
    RoundBox(b, plain, {0, 0.232f, 0.02f}, cant.v, {0.028f, 0.014f, 0.036f}, 0.012f, kSeatFrame, 2);
    b.Bar(kDeck, {0, 0.17f, 0.045f}, {0, 0.17f, 0.058f}, 0.008f, float4(0.35f, 0.02f, 0.02f, 1));
    b.Bar(kDeck, {0, 0.245f, 0.0f}, {0, 0.255f, 0.0f}, 0.007f, kSwitchBat);
}

/// The lever about its pivot, upright when the speed brake is shut; it swings back to open it.
void AddLever(Builder& b, float2 plain) {
    b.Bar(kDeck, {0, -0.03f, 0}, {0, 0.11f, 0}, 0.007f, kSwitchBat);
    RoundBox(b, plain, {0, 0.125f, 0}, kAxes, {0.035f, 0.02f, 0.02f}, 0.012f, kRubber, 3);
}

/// The housings that the stick and the lever stand in.
void AddControlMounts(Builder& b, float2 plain, float3 stick, float3 lever) {
    RoundBox(b, plain, stick + float3(0, -0.04f, 0.06f), kAxes, {0.07f, 0.035f, 0.11f}, 0.015f, kSeatFrame, 2);
    RoundBox(b, plain, lever + float3(0, -0.04f, 0), kAxes, {0.05f, 0.04f, 0.16f}, 0.012f, kSeatFrame, 2);
    // The slot's dark lips.
    for (const float side : {-1.0f, 1.0f})
        b.Bar(kDeck, lever + float3(side * 0.014f, 0.001f, -0.14f), lever + float3(side * 0.014f, 0.001f, 0.14f),
              0.004f, kRubber);
}

/// Shade that the light from the windows would leave: each vertex dimmed by what hides the cabin's light from it
/// close by, and the floor's well darker than the roof under the windows.
void BakeShade(Builder& b) {
    constexpr float kReach = 0.45f;  ///< metres: nearer than this, a surface shades another
    qlor::MeshData& data = b.Data();
    qlor::MeshData faces{.positions = data.positions, .indices = b.Triangles()};
    faces.RecalculateNormals();
    const std::vector<float> open = qlor::bake::AmbientOcclusion(data.positions, faces.normals, faces.indices, kReach);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const float height = std::clamp((data.positions[i].y - kFloorY) / 1.2f, 0.0f, 1.0f);
        const float shade = (0.2f + 0.8f * open[i]) * (0.55f + 0.45f * height);
        float4& c = data.colors[i];
        c = float4(float3(c) * shade, c.a);
    }
}

float3 ReadEye(const qlor::bake::Folders& folders) {
    const auto path = folders.assets / "airframe.json";
    std::ifstream file(path);
    if (!file) throw qlor::FileError("Cannot read the airframe", path.string());
    const nlohmann::json eye = nlohmann::json::parse(file).at("pilotEye");
    return {eye[0], eye[1], eye[2]};
}

void BakeFlightDeck(const qlor::bake::Folders& folders) {
    for (const auto& font : {kLegendFont, kDisplayFont})
        if (!exists(font)) throw qlor::FileError("{0} is missing: install the package fonts-b612", font.string());
    qlor::bake::Lettering legends(kLegendFont), display(kDisplayFont);
    Atlas atlas(legends, display);
    const Eye eye{ReadEye(folders)};
    const float3 stick = eye.From(kStickFromEye), lever = eye.From(kLeverFromEye);

    qlor::bake::ModelAssembly parts("FlightDeck");
    parts.Part("Deck", float3(0), [&](Builder& b) {
        AddWall(b, atlas.plain);
        AddWallSeams(b, atlas.plain);
        AddWindowFrames(b, atlas.plain);
        AddFloor(b, atlas.plain);
        const float3 panelTop = ForwardPlate(eye, 0, 1, 0, 0.14f).At(0, 0.14f);
        // The lip lies between the HUD's foot and the displays' tops, as the eye and the desk's view see them
        // wherever the motion cue or the comfort setting puts them.
        const float3 lipTop = eye.From({0, -0.18f, 0.56f});
        constexpr float kLipHeight = 0.022f;
        AddGlareShield(b, atlas.plain, lipTop, kLipHeight, panelTop);
        AddLipButtons(b, atlas, lipTop, kLipHeight);
        AddForwardPanel(b, atlas, eye);
        AddCentreConsole(b, atlas, eye);
        AddSideConsole(b, atlas, eye, -1);
        AddSideConsole(b, atlas, eye, 1);
        AddOverheadPanel(b, atlas, eye);
        AddAftPanel(b, atlas);
        AddSeat(b, atlas.plain, eye.at.x, eye.at);
        AddSeat(b, atlas.plain, -eye.at.x, eye.at);
        AddControlMounts(b, atlas.plain, stick, lever);
        BakeShade(b);
    });
    // The lights on the glare shield's lip, facing the eye.
    parts.Part(
        "Stick", stick, [&](Builder& b) { AddStick(b, atlas.plain); }, true);
    parts.Part(
        "SpeedBrakeLever", lever, [&](Builder& b) { AddLever(b, atlas.plain); }, true);
    parts.Part("Windows", float3(0), [](Builder& b) { AddWindowApertures(b); });
    const int drawn = parts.Triangles() - 2 * int(hull::WindowPanes().size());

    const quaternion lean = qlor::AngleAxis(kPanelLeanDegrees, {1, 0, 0});
    parts.Mark("MultiFunctionScreen", eye.From(kMultiFunctionFromEye), lean);
    parts.Mark("AnalogScreen", eye.From(kAnalogFromEye), lean);
    parts.Mark("AttitudeBall", eye.From(kBallFromEye), lean);
    parts.Mark("HeadingTicker", eye.From(kTickerFromEye), lean);

    auto texture = std::make_shared<qlor::Texture>(atlas.image);
    texture->name = "FlightDeckPanels";
    parts.model.materials = {{.name = "Deck", .roughness = 0.7f, .baseColorTexture = texture}};
    qlor::SaveModel(parts.model, folders.output / "flight_deck.glb");
    qlor::SavePng(atlas.heights, folders.output / "panel_heights.png");
    std::printf("flight deck: %d triangles drawn, in %zu nodes\n", drawn, parts.model.nodes.size());
}

}  // namespace

int main(int argc, char** argv) { return qlor::bake::RunRecipe(argc, argv, BakeFlightDeck); }
