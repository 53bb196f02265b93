#pragma once

#include <optional>
#include <vector>

#include "displays/hud/hud_triangle_builder.h"

namespace qlor::testing_hud {

/// A glyph that the builder appended whole: its code and where its centre lies, in HUD units.
struct PlacedGlyph {
    int code = 0;
    float2 centre{0};
};

/// The code whose cell's corners are the uv of a glyph's first triangle (a, b, d), or nothing.
inline std::optional<int> CodeOf(const HudTriangleBuilder& hud, int first) {
    const float2 a = hud._vertexUv[size_t(first)], b = hud._vertexUv[size_t(first + 1)];
    const float2 d = hud._vertexUv[size_t(first + 2)];
    for (int code = 32; code < kHudFontCells; ++code) {
        const quad cell = hud._charCoords[size_t(code)].asQuad();
        if (cell.a.uv == a && cell.b.uv == b && cell.d.uv == d && cell.a.uv != cell.b.uv) return code;
    }
    return std::nullopt;
}

/// The glyphs left whole by the clipper, in drawing order.
inline std::vector<PlacedGlyph> GlyphsOf(const HudTriangleBuilder& hud) {
    std::vector<PlacedGlyph> glyphs;
    for (int first = 0; first + 3 <= hud.VertexCount(); first += 3)
        if (const auto code = CodeOf(hud, first)) {
            const float3 centre = (hud._vertexPos[size_t(first + 1)] + hud._vertexPos[size_t(first + 2)]) / 2.0f;
            glyphs.push_back({*code, float2(centre)});
        }
    return glyphs;
}

/// The area that the appended triangles cover, counted once per triangle.
inline float AreaOf(const HudTriangleBuilder& hud) {
    float area = 0;
    for (int first = 0; first + 3 <= hud.VertexCount(); first += 3) {
        const float2 a = hud._vertexPos[size_t(first)], b = hud._vertexPos[size_t(first + 1)];
        const float2 c = hud._vertexPos[size_t(first + 2)];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace qlor::testing_hud
