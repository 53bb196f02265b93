#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/resources/graphics_resource.h"

namespace qlor {

enum class TextureFormat {
    R8,
    Rgba8,   ///< Data: sampled as stored.
    Srgba8,  ///< Colours: stored in sRGB, sampled and drawn to in linear light.
    RgbaHalf,
    RgbaFloat,  ///< Not every device can filter it.
    Depth16,    ///< A depth map, 0 at the near plane and 1 at the far. `sampler2DShadow` gives 1 where lit.
    Depth24,
};

int BytesPerTexel(TextureFormat format);
bool IsDepthFormat(TextureFormat format);

/// `Trilinear` differs from `Bilinear` by blending between mip levels.
enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

/// How a texture is sampled. Changing it costs nothing.
struct Sampling {
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    int anisotropy = 1;  ///< Ignored when drawing in software, where it costs too much.

    auto operator<=>(const Sampling&) const = default;
};

struct TextureOptions {
    TextureFormat format = TextureFormat::Srgba8;
    bool mipmaps = false;  ///< Made by the device from the top level.
    Sampling sampling = {};
    /// Off, the texels are let go once the device holds its own copy, so that a large picture is not held twice; the
    /// texture can't be read or edited after that.
    bool readable = true;
};

/// A two-dimensional texture. Texel row 0 is v = 0, the bottom. The texels stay readable unless the options say not.
class Texture : public GraphicsResource {
public:
    /// `options.format` must be `Srgba8` or `Rgba8`.
    explicit Texture(const Image& image, const TextureOptions& options = {});
    /// `texels` holds the rows without padding, or is empty for a texture that the device fills.
    Texture(int width, int height, std::vector<uint8_t> texels, const TextureOptions& options);
    /// Calls `load` for the texels when they are first read or drawn, which may be never. If that fails, the error is
    /// logged and the texels are all zero.
    Texture(int width, int height, std::function<Image()> load, const TextureOptions& options);

    Sampling sampling;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureFormat Format() const { return mFormat; }
    int MipCount() const { return mMipCount; }

    std::span<const uint8_t> Texels() const;
    /// The texels for writing; they are uploaded again before the next draw.
    std::span<uint8_t> EditTexels();
    /// The stored value of one texel of an `Rgba8` or `Srgba8` texture. Coordinates are clamped to the edges.
    Color32 PixelAt(int x, int y) const;
    /// For the device, once it holds the texels: lets them go unless the texture is readable.
    void TexelsUploaded() const;

private:
    int mWidth;
    int mHeight;
    TextureFormat mFormat;
    int mMipCount;
    bool mReadable;
    mutable std::vector<uint8_t> mTexels;
    mutable std::function<Image()> mLoad;
};

/// Reads a PNG or JPEG file. A missing or damaged file throws an error that names it.
std::shared_ptr<Texture> LoadTexture(const Path& path, const TextureOptions& options = {});

struct RenderTextureOptions {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Srgba8;
    bool depthBuffer = false;  ///< Depth and stencil beside the colours. A depth format is its own depth buffer.
    bool mipmaps = false;      ///< Made again after each drawing.
    Sampling sampling = {};
    int samples = 1;  ///< Above 1 the picture can be copied or read, but not sampled.
};

/// A texture that cameras and full-screen passes draw into, or that a compute shader writes (`Rgba8`, `RgbaHalf` and
/// `RgbaFloat` only). Its content lives on the device alone and is undefined until it is first written.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureOptions& options);

    bool HasDepthBuffer() const { return mDepthBuffer; }
    int Samples() const { return mSamples; }

private:
    bool mDepthBuffer;
    int mSamples;
};

/// Makes `texture` anew unless it already has the size, format and samples of `options`.
void Refit(std::shared_ptr<RenderTexture>& texture, const RenderTextureOptions& options);

}  // namespace qlor
