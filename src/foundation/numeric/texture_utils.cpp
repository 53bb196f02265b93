/*
 * Reads filtered colours from an image in main memory. Texel fetches single pixels and repeats the
 * border outside the image, Tex2D blends four of them, and the bicubic filter blends four Tex2D
 * results. The bicubic filter places its samples so that the bilinear blend does part of the
 * spline's weighting, which ties hg to the way Tex2D interpolates.
 */
#include "foundation/numeric/texture_utils.h"

#include "engine/core/error.h"

namespace qlor::TextureUtils {
namespace {

Color Texel(const Image& image, float x, float y) {
    const Color32 texel = image.At(Clamp(ToInt(x), 0, image.width - 1), Clamp(ToInt(y), 0, image.height - 1));
    return Color::From(float4(texel.r, texel.g, texel.b, texel.a) / 255.0f);
}

float2 SizeOf(const Image& image) { return float2(image.width, image.height); }

}  // namespace

Color Tex2D(const Image& source, float u, float v) {
    // Without pixels there is no valid index for Texel to clamp to.
    if (source.pixels.empty()) throw ArgumentError("Can't sample an empty image");
    // Texel centres lie at half coordinates: in an image 4 wide, u = 0.375 gives 1.5 - 0.5 = 1,
    // exactly texel 1 with no blending.
    const float2 position = float2(u, v) * SizeOf(source) - 0.5f;
    const float2 corner = glm::floor(position);
    const float2 t = position - corner;
    const auto row = [&](float y) { return Lerp(Texel(source, corner.x, y), Texel(source, corner.x + 1, y), t.x); };
    return Lerp(row(corner.y), row(corner.y + 1), t.y);
}

float4 cubic(float x) {
    // The weights add up to about 1; at x = 0 they are 0.1667, 0.6667, 0.1667 and 0.
    const float x2 = x * x;
    const float x3 = x2 * x;
    return {x2 / 2 - 0.1667f * x3 - x / 2 + 0.1667f, x3 / 2 - x2 + 0.6667f, x / 2 + x2 / 2 - x3 / 2 + 0.1667f,
            0.1667f * x3};
}

float4 hg(float x) {
    const float4 w = cubic(x);
    const float g0 = w[0] + w[1];
    const float g1 = w[2] + w[3];
    // A bilinear sample between two texels weights both at once. At x = 0 the low one sits 0.2
    // texel back, so its weight g0 of 0.8334 splits into 0.1667 and 0.6667, the first two spline
    // weights.
    return {w[3] / g1 + 1 - x, 1 - w[1] / g0 + x, g1, g0};
}

Color Tex2DBicubicWithDerivatives(const Image& tex_source, const float2& coord_source, Color& du, Color& dv) {
    const float2 size = SizeOf(tex_source);
    const float4 alongX = hg(std::fmod(coord_source.x * size.x - 0.5f, 1.0f));
    const float4 alongY = hg(std::fmod(coord_source.y * size.y - 0.5f, 1.0f));
    // The offsets are in texels, so they are divided by the size to become coordinates.
    const float2 high = coord_source + float2(alongX[0], alongY[0]) / size;
    const float2 low = coord_source - float2(alongX[1], alongY[1]) / size;
    const float2 g1(alongX[2], alongY[2]);

    const Color s00 = Tex2D(tex_source, low.x, low.y);
    const Color s10 = Tex2D(tex_source, high.x, low.y);
    const Color s01 = Tex2D(tex_source, low.x, high.y);
    const Color s11 = Tex2D(tex_source, high.x, high.y);
    // g1 belongs to the high sample; the blend leaves 1 - g1 to the low one, which is why g0 isn't
    // read.
    const Color left = Lerp(s00, s01, g1.y);
    const Color right = Lerp(s10, s11, g1.y);
    du = (left - right) * g1.x;
    dv = (Lerp(s00, s10, g1.x) - Lerp(s01, s11, g1.x)) * g1.y;
    return Lerp(left, right, g1.x);
}

Color Tex2DBicubic(const Image& tex_source, const float2& coord_source) {
    Color unused;
    return Tex2DBicubicWithDerivatives(tex_source, coord_source, unused, unused);
}

}  // namespace qlor::TextureUtils
