/*
 * Collects the HUD's glyphs and lines as textured triangles in fixed arrays. Characters become
 * quads placed by `_affineTransform`, while lines are projected and widened without it; both pass
 * through ClipTriangle, and the pieces that remain reach DrawTriangle, which appends them at
 * `_index`. Transform and clip bounds persist between calls, so callers set them before drawing
 * and Clear resets them for a new picture.
 */
#include "displays/hud/hud_triangle_builder.h"

#include <cmath>
#include <numeric>

#include "engine/core/error.h"

namespace qlor {
namespace {

/// The texel column of the line profile, and its rows as the line's left and right sides.
constexpr float kLineU = kHudLineProfileColumn / float(kHudFontTexels);
// Texture v runs from the bottom, atlas rows from the top: row 32 of 512 gives 1 - 0.0625 =
// 0.9375.
constexpr float kLineLeftV = 1 - kHudLineProfileTop / float(kHudFontTexels);
constexpr float kLineRightV = 1 - kHudLineProfileBottom / float(kHudFontTexels);

constexpr float kNearestZ = 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

/// Moves `behind` along the segment to z = 1, from the end in front.
float3 ToNearestZ(float3 behind, float3 front) {
    // Needs front.z >= 1 > behind.z, which keeps the divisor positive. For z of 3 and -1 the
    // fraction is 2 / 4, the midpoint, where z is 1.
    return mix(front, behind, (front.z - kNearestZ) / (front.z - behind.z));
}

}  // namespace

HudTriangleBuilder::HudTriangleBuilder() {
    for (int code = 0; code < kHudFontCells; ++code) _charCoords[size_t(code)] = HudFontCell(code);
    // Vertices are not shared between triangles, so index i is simply vertex i and the list never
    // has to be rebuilt.
    std::iota(_triangleIndices.begin(), _triangleIndices.end(), 0u);
}

void HudTriangleBuilder::Clear() {
    _index = 0;
    _affineTransform = float2x3::identity;
    ClearClip(ClippingBoundary::NONE);
}

void HudTriangleBuilder::SetClip(ClippingBoundary clippingBoundary, float value) {
    const float scaled = value * _scaleFactor;
    switch (clippingBoundary) {
        case ClippingBoundary::X_MIN:
        case ClippingBoundary::Y_MIN: _clippingBounds[size_t(clippingBoundary)] = scaled; break;
        case ClippingBoundary::X_MAX:
        // Upper limits are stored negated, as x <= m is the same as -x >= -m. All four bounds are
        // then lower limits, and ClearClip can use one value for them.
        case ClippingBoundary::Y_MAX: _clippingBounds[size_t(clippingBoundary)] = -scaled; break;
        default: throw ArgumentError("illegal ClippingBoundary");
    }
}

void HudTriangleBuilder::ClearClip(ClippingBoundary clippingBoundary) {
    if (clippingBoundary == ClippingBoundary::NONE)
        _clippingBounds.fill(MIN_CLIP);
    else
        _clippingBounds.at(size_t(clippingBoundary)) = MIN_CLIP;
}

void HudTriangleBuilder::ClipTriangle(const triangle& t, ClippingBoundary stage) {
    // The qualifier is required: the member's name hides the free function that does the cutting.
    qlor::ClipTriangle(t, stage, _clippingBounds, [this](const triangle& kept) { DrawTriangle(kept); });
}

void HudTriangleBuilder::DrawTriangle(const triangle& t) {
    // Checked before any write, so a triangle that does not fit leaves the arrays and `_index`
    // unchanged.
    if (_index + 3 > kMaxVertices) throw OutOfRangeError("The HUD holds {0} triangles at most", MAX_TRIANGLES);
    const size_t i = size_t(_index);
    _vertexPos[i] = {t.a.pos, 0};
    _vertexPos[i + 1] = {t.b.pos, 0};
    _vertexPos[i + 2] = {t.c.pos, 0};
    _vertexUv[i] = t.a.uv;
    _vertexUv[i + 1] = t.b.uv;
    _vertexUv[i + 2] = t.c.uv;
    _index += 3;
}

void HudTriangleBuilder::DrawChar(char c, bool largeDigits) {
    // Where char is signed, a byte above 127 would be negative and slip past the range check as an
    // array index.
    const auto code = static_cast<unsigned char>(c);
    if (code >= kHudFontCells) return;
    // '0' is 48, so it becomes cell 33, the large zero. Other characters keep their usual cell.
    const int index = largeDigits && IsDigit(c) ? code - 15 : code;
    const quad glyph = _affineTransform * (kGlyphScale * _charCoords[size_t(index)].asQuad());
    ClipTriangle(glyph.triangle0());
    ClipTriangle(glyph.triangle1());
}

void HudTriangleBuilder::DrawCharAt(char c, float x, float y, bool largeDigits) {
    _affineTransform = float2x3::MakeTranslation(x, y);
    DrawChar(c, largeDigits);
}

void HudTriangleBuilder::DrawString(std::string_view s, bool largeDigits, float scale) {
    for (char c : s) {
        DrawChar(c, largeDigits);
        const float advance = (largeDigits || IsCapital(c) ? 8 : 6) * scale;
        // Moves along the transform's own axes, so text on a rolled line follows the roll. The
        // transform is left one advance past the last character.
        _affineTransform = _affineTransform.TranslatedBy(advance, 0);
    }
}

void HudTriangleBuilder::DrawStringAt(std::string_view s, float x, float y, bool largeDigits, float scale) {
    _affineTransform = float2x3::MakeTranslation(x, y);
    DrawString(s, largeDigits, scale);
}

void HudTriangleBuilder::DrawAALine(float3 a, float3 b, float focalLength) {
    if (a.z < kNearestZ && b.z < kNearestZ) return;
    if (a.z < kNearestZ) a = ToNearestZ(a, b);
    // At most one end is still behind here, since the case of both has returned; `a` can therefore
    // serve as the front end.
    if (b.z < kNearestZ) b = ToNearestZ(b, a);
    const float2 from = float2(a) * (focalLength / a.z), to = float2(b) * (focalLength / b.z);
    const float2 d = to - from;
    const float length = glm::length(d);
    if (!(length > 0) || !std::isfinite(length)) return;  // no direction to widen it across
    // The left-hand normal at half the line's width; the profile texture runs across from +n to -n
    // and is constant along the line.
    const float2 n = float2(-d.y, d.x) / length * kLineHalfWidth;
    const vertex v0{from + n, {kLineU, kLineLeftV}}, v1{to + n, {kLineU, kLineLeftV}};
    const vertex v2{to - n, {kLineU, kLineRightV}}, v3{from - n, {kLineU, kLineRightV}};
    ClipTriangle({v0, v1, v3});
    // Shares the diagonal v1-v3 with the first triangle and winds the same way.
    ClipTriangle({v2, v3, v1});
}

}  // namespace qlor
