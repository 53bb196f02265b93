#pragma once

#include <string>
#include <vector>

#include "engine/core/asset_bundle.h"
#include "engine/core/files.h"
#include "engine/math/math.h"

namespace qlor {

/// A picture in main memory. Row 0 is the bottom row, as v = 0 is the bottom of a texture; files, which start with
/// the top row, are turned over when they are read and written. Nothing here needs the main thread.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Image() = default;
    Image(int width, int height, Color32 fill = {})
        : width(width), height(height), pixels(size_t(width) * size_t(height), fill) {}

    Color32& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const Color32& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

    /// Copies `source`, which must fit, so that its bottom left pixel lands on (x, y).
    void Paste(const Image& source, int x, int y);
};

/// Turns a colour as a painter gives it, in sRGB, into the linear light that the renderer works in. Alpha is kept.
Color ToLinear(Color32 srgb);
Color32 ToSrgb(const Color& linear);

/// Decodes a PNG or JPEG. Damaged data throws a FileError that carries `name`.
Image DecodeImage(std::string_view bytes, std::string_view name);
Image LoadImage(const Path& path);
/// Decodes an asset of `bundle`. A missing or damaged asset throws a FileError that names the asset and the bundle.
Image LoadImage(const AssetBundle& bundle, std::string_view asset);

std::string EncodePng(const Image& image);
void SavePng(const Image& image, const Path& path);
/// A photograph's compression: `quality` from 1 (smallest) to 100 (best). Alpha is dropped.
std::string EncodeJpeg(const Image& image, int quality);

}  // namespace qlor
