#pragma once

#include <array>
#include <string_view>

#include "displays/hud/hud_font.h"
#include "displays/hud/hud_geometry.h"

namespace qlor {

/// The HUD's geometry: glyphs, lines and triangles, clipped by a window of up to four edges and appended to fixed
/// arrays of at most `MAX_TRIANGLES`. Positions are HUD units: x right, y up, the boresight at the origin, a direction
/// (x, y, z) of the pilot's eye at 8000·(x/z, y/z). Nothing here allocates. Main thread only.
///
/// A drawing pass starts with `Clear`. Clip edges and the glyph transform then persist from call to call, so each
/// drawer sets what it relies on.
class HudTriangleBuilder {
public:
    using vertex = qlor::vertex;
    using triangle = qlor::triangle;
    using quad = qlor::quad;
    using rect = hud::rect;

    static constexpr int MAX_TRIANGLES = 256;
    static constexpr int kMaxVertices = 3 * MAX_TRIANGLES;
    static constexpr float _scaleFactor = 10;  ///< clip values come in tens of HUD units
    static constexpr float _hudImageDistance = 8000;
    static constexpr float _hudRadius = 1338.75f;
    static constexpr float _hudScale = 14.0625f;
    static constexpr float kGlyphScale = 853.33325f;  ///< HUD units per atlas unit
    static constexpr float kLineHalfWidth = 1.5f * _hudScale;

    HudTriangleBuilder();

    /// Empties the arrays, resets the transform and opens every edge.
    void Clear();

    /// One edge of the window at `value` tens of HUD units. Throws ArgumentError "illegal ClippingBoundary" for NONE.
    void SetClip(ClippingBoundary clippingBoundary, float value);
    /// Opens one edge, or all four for NONE.
    void ClearClip(ClippingBoundary clippingBoundary);
    /// Appends what of `t` lies inside the edges from `stage` on.
    void ClipTriangle(const triangle& t, ClippingBoundary stage = ClippingBoundary::X_MIN);
    /// Appends `t` as it is. Throws OutOfRangeError once the arrays are full, which ends the pass.
    void DrawTriangle(const triangle& t);

    /// One glyph centred on the transform's origin. Codes of 128 and up draw nothing; with `largeDigits` a digit takes
    /// its large form.
    void DrawChar(char c, bool largeDigits);
    void DrawCharAt(char c, float x, float y, bool largeDigits);
    /// From the transform's origin, 8·scale apart for large digits and capitals, else 6·scale; leaves the transform
    /// after the last character.
    void DrawString(std::string_view s, bool largeDigits, float scale);
    void DrawStringAt(std::string_view s, float x, float y, bool largeDigits, float scale);
    /// A line 42.19 HUD units wide between two points of the pilot's eye frame, cut where it passes z = 1. Ignores
    /// the transform.
    void DrawAALine(float3 a, float3 b, float focalLength);

    /// The vertices written in this pass, three a triangle.
    int VertexCount() const { return _index; }
    int TriangleCount() const { return _index / 3; }

    std::array<rect, kHudFontCells> _charCoords{};
    std::array<float3, kMaxVertices> _vertexPos{};  ///< z is always 0
    std::array<float2, kMaxVertices> _vertexUv{};
    std::array<uint32_t, kMaxVertices> _triangleIndices{};  ///< 0 to 767
    int _index = 0;
    ClippingBounds _clippingBounds{MIN_CLIP, MIN_CLIP, MIN_CLIP, MIN_CLIP};
    float2x3 _affineTransform;
};

}  // namespace qlor
