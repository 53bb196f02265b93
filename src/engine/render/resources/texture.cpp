/*
 * Keeps a texture's texels in main memory and decides when they are loaded, edited or let go. The
 * other constructors delegate to the one that checks the size and the byte count. A loader is set
 * aside until the first call of `Texels`, which `EditTexels` and `PixelAt` go through, so they see
 * the loaded picture too. Render textures start without texels.
 */
#include "engine/render/resources/texture.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace qlor {
namespace {

std::vector<uint8_t> BytesOf(const Image& image) {
    const auto* first = reinterpret_cast<const uint8_t*>(image.pixels.data());
    return {first, first + image.pixels.size() * sizeof(Color32)};
}

size_t SizeInBytes(int width, int height, TextureFormat format) {
    // Each factor is widened before multiplying, because the size of a large texture can exceed
    // the range of int.
    return size_t(width) * size_t(height) * size_t(BytesPerTexel(format));
}

void RequireFourBytes(TextureFormat format, std::string_view name) {
    if (format != TextureFormat::Rgba8 && format != TextureFormat::Srgba8) {
        throw InvalidOperationError("Texture '{0}' does not hold four bytes of colour", name);
    }
}

}  // namespace

int BytesPerTexel(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8: return 1;
        case TextureFormat::Depth16: return 2;
        case TextureFormat::RgbaHalf: return 8;
        case TextureFormat::RgbaFloat: return 16;
        default: return 4;
    }
}

bool IsDepthFormat(TextureFormat format) {
    return format == TextureFormat::Depth16 || format == TextureFormat::Depth24;
}

Texture::Texture(const Image& image, const TextureOptions& options)
    : Texture(image.width, image.height, BytesOf(image), options) {
    // The byte count alone does not settle the format: `Depth24` also takes four bytes per texel
    // and passes the size check.
    RequireFourBytes(mFormat, name);
}

// With mipmaps, the count covers every halving of the longer side down to 1: for 300x200 the bit
// width of 300 is 9, for the levels 300, 150, 75, 37, 18, 9, 4, 2 and 1.
Texture::Texture(int width, int height, std::vector<uint8_t> texels, const TextureOptions& options)
    : sampling(options.sampling),
      mWidth(width),
      mHeight(height),
      mFormat(options.format),
      mMipCount(options.mipmaps ? int(std::bit_width(unsigned(std::max(width, height)))) : 1),
      mReadable(options.readable),
      mTexels(std::move(texels)) {
    if (width < 1 || height < 1) throw ArgumentError("A texture can't be {0}x{1}", width, height);
    if (!mTexels.empty() && mTexels.size() != SizeInBytes(width, height, mFormat)) {
        throw ArgumentError("{0} bytes do not fill a texture of {1}x{2}", mTexels.size(), width, height);
    }
}

Texture::Texture(int width, int height, std::function<Image()> load, const TextureOptions& options)
    : Texture(width, height, std::vector<uint8_t>(), options) {
    RequireFourBytes(mFormat, name);
    mLoad = std::move(load);
}

std::span<const uint8_t> Texture::Texels() const {
    if (!mLoad) return mTexels;
    try {
        // The loader is taken out of `mLoad` before it runs, so it is called once even if it
        // throws. A picture of the wrong size is handled like a failed load, by the catch below.
        const Image image = std::exchange(mLoad, nullptr)();
        if (image.width != mWidth || image.height != mHeight) {
            throw FileError("It is {0}x{1}, not {2}x{3}", image.width, image.height, mWidth, mHeight);
        }
        mTexels = BytesOf(image);
    } catch (const std::exception& error) {
        LogError("Can't load texture '{0}': {1}", name, error.what());
        mTexels.assign(SizeInBytes(mWidth, mHeight, mFormat), 0);
    }
    return mTexels;
}

void Texture::TexelsUploaded() const {
    // Swapping with an empty vector releases the memory, which `clear()` would keep.
    if (!mReadable) std::vector<uint8_t>().swap(mTexels);
}

std::span<uint8_t> Texture::EditTexels() {
    if (!mReadable) throw InvalidOperationError("Texture '{0}' is not readable", name);
    // Calling `Texels` first runs a waiting loader, so its picture is what gets edited. If there
    // are still no texels, zeros are made for the whole top level.
    if (Texels().empty()) mTexels.resize(SizeInBytes(mWidth, mHeight, mFormat));
    // The version rises when the span is handed out, so later writes through a kept span are not
    // counted as a change.
    MarkChanged();
    return mTexels;
}

Color32 Texture::PixelAt(int x, int y) const {
    RequireFourBytes(mFormat, name);
    if (Texels().empty()) throw InvalidOperationError("Texture '{0}' is not readable", name);
    // Rows follow one another without padding: in a 4x3 texture, (9, 1) is clamped to (3, 1) and
    // gives index 1 * 4 + 3 = 7.
    const size_t index = size_t(Clamp(y, 0, mHeight - 1)) * size_t(mWidth) + size_t(Clamp(x, 0, mWidth - 1));
    const uint8_t* texel = &mTexels[index * sizeof(Color32)];
    return {texel[0], texel[1], texel[2], texel[3]};
}

std::shared_ptr<Texture> LoadTexture(const Path& path, const TextureOptions& options) {
    auto texture = std::make_shared<Texture>(LoadImage(path), options);
    texture->name = path.filename().string();
    return texture;
}

RenderTexture::RenderTexture(const RenderTextureOptions& options)
    : Texture(options.width, options.height, std::vector<uint8_t>(),
              {.format = options.format, .mipmaps = options.mipmaps, .sampling = options.sampling}),
      mDepthBuffer(options.depthBuffer && !IsDepthFormat(options.format)),
      mSamples(options.samples) {}

void Refit(std::shared_ptr<RenderTexture>& texture, const RenderTextureOptions& options) {
    // Sampling, mipmaps and the depth buffer are not compared, so a difference in those alone
    // keeps the present texture.
    const bool fits = texture && texture->Width() == options.width && texture->Height() == options.height &&
                      texture->Format() == options.format && texture->Samples() == options.samples;
    if (!fits) texture = std::make_shared<RenderTexture>(options);
}

}  // namespace qlor
