#include "engine/render/image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

constexpr int kChannels = 4;
/// Refuses a damaged header before it can ask for gigabytes.
constexpr int kLargestSide = 16384;

float DecodeSrgb(uint8_t stored) {
    const float value = float(stored) / 255;
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

uint8_t ToByte(float value) { return uint8_t(ToInt(Clamp01(value) * 255 + 0.5f)); }

uint8_t EncodeSrgb(float value) {
    return ToByte(value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f);
}

void CopyTurnedOver(const void* source, void* destination, int width, int height) {
    const size_t rowSize = size_t(width) * kChannels;
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<char*>(destination) + size_t(height - 1 - row) * rowSize,
                    static_cast<const char*>(source) + size_t(row) * rowSize, rowSize);
    }
}

bool IsPngOrJpeg(std::string_view bytes) { return bytes.starts_with("\x89PNG") || bytes.starts_with("\xff\xd8"); }

}  // namespace

Color ToLinear(Color32 srgb) {
    return {DecodeSrgb(srgb.r), DecodeSrgb(srgb.g), DecodeSrgb(srgb.b), float(srgb.a) / 255};
}

Color32 ToSrgb(const Color& linear) {
    return {EncodeSrgb(linear.r), EncodeSrgb(linear.g), EncodeSrgb(linear.b), ToByte(linear.a)};
}

void Image::Paste(const Image& source, int x, int y) {
    if (x < 0 || y < 0 || x + source.width > width || y + source.height > height) {
        throw OutOfRangeError("A picture of {0}x{1} does not fit at ({2}, {3})", source.width, source.height, x, y);
    }
    for (int row = 0; row < source.height; ++row) std::copy_n(&source.At(0, row), source.width, &At(x, y + row));
}

Image DecodeImage(std::string_view bytes, std::string_view name) {
    if (!IsPngOrJpeg(bytes) || bytes.size() > INT_MAX) throw FileError("Can't read image {0}: not a PNG or JPEG", name);

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, int(bytes.size()), &width, &height, &channels) &&
        std::max(width, height) > kLargestSide) {
        throw FileError("Can't read image {0}: {1}x{2} is too large", name, width, height);
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(data, int(bytes.size()), &width, &height, &channels, kChannels), stbi_image_free);
    if (!rows) throw FileError("Can't read image {0}: it is damaged", name);

    Image image(width, height);
    CopyTurnedOver(rows.get(), image.pixels.data(), width, height);
    return image;
}

Image LoadImage(const Path& path) { return DecodeImage(ReadFile(path), path.string()); }

Image LoadImage(const AssetBundle& bundle, std::string_view asset) {
    return DecodeImage(bundle.LoadAsset(asset), Format("{0} in the asset bundle {1}", asset, bundle.Name()));
}

/// Hands the rows, top row first, to one of the library's writers, and collects what it writes.
template <typename Write>
std::string Encode(const Image& image, Write write) {
    if (image.pixels.empty()) throw ArgumentError("Can't encode an empty image");
    std::vector<Color32> rows(image.pixels.size());
    CopyTurnedOver(image.pixels.data(), rows.data(), image.width, image.height);

    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!write(append, &bytes, rows.data())) throw Error("Can't encode an image of {0}x{1}", image.width, image.height);
    return bytes;
}

std::string EncodePng(const Image& image) {
    return Encode(image, [&](stbi_write_func* append, void* target, const void* rows) {
        return stbi_write_png_to_func(append, target, image.width, image.height, kChannels, rows, 0);
    });
}

std::string EncodeJpeg(const Image& image, int quality) {
    if (quality < 1 || quality > 100) throw ArgumentError("A JPEG quality of {0} is not from 1 to 100", quality);
    return Encode(image, [&](stbi_write_func* append, void* target, const void* rows) {
        return stbi_write_jpg_to_func(append, target, image.width, image.height, kChannels, rows, quality);
    });
}

void SavePng(const Image& image, const Path& path) { SaveFile(path, EncodePng(image)); }

}  // namespace qlor
