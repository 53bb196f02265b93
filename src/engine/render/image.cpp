#include "engine/render/image.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>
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

bool IsJpeg(std::string_view bytes) { return bytes.starts_with("\xff\xd8"); }
bool IsPng(std::string_view bytes) { return bytes.starts_with("\x89PNG"); }

/// Whether a PNG can be what it says: each chunk, up to the closing one, lies within its bytes, and the data chunks
/// hold enough to inflate to the rows that the header gives (deflate packs at most 1032 bytes into one). The picture
/// library would otherwise reserve what a damaged length or header asks, up to gigabytes, before it found the data
/// missing.
bool IsWholePng(std::string_view png) {
    constexpr std::size_t kSignature = 8, kFrame = 12;  // a chunk's length, type and check around its data
    constexpr std::uint64_t kMostInflated = 1032;
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(png[i]);
        return value;
    };
    if (png.size() < kSignature + kFrame + 8 || png.substr(kSignature + 4, 4) != "IHDR") return false;
    const std::uint64_t width = number(kSignature + 8), height = number(kSignature + 12);
    std::uint64_t data = 0;
    for (std::size_t at = kSignature; at + kFrame <= png.size();) {
        const std::uint32_t length = number(at);
        if (length > png.size() - at - kFrame) return false;
        const std::string_view type = png.substr(at + 4, 4);
        if (type == "IDAT") data += length;
        // Each row is at least a filter byte and a bit a pixel.
        if (type == "IEND") return height * (1 + (width + 7) / 8) <= kMostInflated * (data + 1);
        at += kFrame + length;
    }
    return false;
}

/// libjpeg reports a fault by calling `error_exit`, which must not return: it jumps back into `ReadJpeg`.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

/// A picture whose data ends early, at the file's end or at a marker, is damaged, not grey below the cut; the other
/// warnings are about data that libjpeg mends.
void OnJpegMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) OnJpegError(info);
}

/// What libjpeg may take for its own tables, beyond the picture: a progressive file of 16384 x 16384 would ask 1.5 GiB.
constexpr long kJpegWorkingBytes = 256L << 20;

/// Decodes a JPEG into `rows`, top row first, and gives "" or what is wrong. The rows grow as they are read, so that a
/// damaged file stops before it has had the memory its header asks for. Only C's objects live between the jump's ends.
std::string ReadJpeg(std::string_view bytes, std::vector<Color32>& rows, int& width, int& height) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    if (setjmp(errors.jump)) {
        const bool tooLarge = errors.manager.msg_code == JERR_NO_BACKING_STORE;
        jpeg_destroy_decompress(&info);
        return tooLarge ? "it needs more than 256 MiB to decode" : errors.message;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kJpegWorkingBytes;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (std::max(info.image_width, info.image_height) > kLargestSide) {
        char tooLarge[64];
        std::snprintf(tooLarge, sizeof tooLarge, "%ux%u is too large", info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return tooLarge;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    while (info.output_scanline < info.output_height) {
        rows.resize(rows.size() + info.output_width);
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&rows[rows.size() - info.output_width]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return "";
}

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
    if (!(IsPng(bytes) || IsJpeg(bytes)) || bytes.size() > INT_MAX) {
        throw FileError("Can't read image {0}: not a PNG or JPEG", name);
    }
    // JPEGs go to libjpeg: the picture library's own JPEG decoder writes past its Huffman tables when a damaged file's
    // counts add up to more than the 256 symbols that a table holds.
    if (IsJpeg(bytes)) {
        std::vector<Color32> rows;
        int width = 0, height = 0;
        const std::string damage = ReadJpeg(bytes, rows, width, height);
        if (!damage.empty()) throw FileError("Can't read image {0}: {1}", name, damage);
        Image image(width, height);
        CopyTurnedOver(rows.data(), image.pixels.data(), width, height);
        return image;
    }
    if (!IsWholePng(bytes)) throw FileError("Can't read image {0}: it is cut short or damaged", name);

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
