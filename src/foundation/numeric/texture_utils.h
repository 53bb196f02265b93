#pragma once

#include "engine/render/image.h"

/// Samples a picture on the processor, as a shader would with clamped addressing. Channels come as they are stored, 0
/// to 1, with no colour conversion.
namespace qlor::TextureUtils {

/// Bilinear. Every sample of an empty image throws ArgumentError.
Color Tex2D(const Image& source, float u, float v);
inline Color Tex2D(const Image& source, const float2& uv) { return Tex2D(source, uv.x, uv.y); }

/// A cubic B-spline, from four bilinear samples.
Color Tex2DBicubic(const Image& tex_source, const float2& coord_source);
/// Also gives du = (L - R) g1x and dv = (B - T) g1y, from the blends of the samples' columns (L, R) and rows (B, T):
/// a rise along an axis gives a negative value.
Color Tex2DBicubicWithDerivatives(const Image& tex_source, const float2& coord_source, Color& du, Color& dv);

/// The spline's four weights at the fraction `x`.
float4 cubic(float x);
/// (h1, h0, g1, g0): the offsets of the two samples along an axis, and their weights.
float4 hg(float x);

}  // namespace qlor::TextureUtils
