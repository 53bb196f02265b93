/*
 * Turns text into an alpha coverage image through FreeType and paints such images onto others.
 * Rendering measures the text in one pass and draws it in a second, loading each character afresh
 * both times. Stamping walks the target's pixels and maps each back into the text image, so a
 * turned or stretched text leaves no holes.
 */
#include "bake/common/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"

namespace qlor::bake {
namespace {

float CoverAt(const Image& image, float x, float y) {
    // Floor, not a plain cast, keeps the fraction within 0 to 1 below zero: -0.25 gives cell -1
    // and fraction 0.75.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const auto at = [&](int px, int py) {
        // Outside counts as uncovered, so the border fades out.
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0.0f;
        return image.At(px, py).a / 255.0f;
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace

Lettering::Lettering(const std::filesystem::path& fontFile) : mFontFile(fontFile) {
    if (FT_Init_FreeType(&mLibrary) != 0 || FT_New_Face(mLibrary, mFontFile.c_str(), 0, &mFace) != 0)
        throw FileError("{0} cannot be read", mFontFile.string());
}

Lettering::~Lettering() {
    // The face belongs to the library, so it goes first.
    FT_Done_Face(mFace);
    FT_Done_FreeType(mLibrary);
}

Image Lettering::Render(const std::string& text, int pixelHeight, float squeeze) {
    FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(pixelHeight));
    // 16.16 fixed point: a squeeze of 0.5 becomes 32768, while 0x10000 leaves the height alone.
    FT_Matrix matrix{FT_Fixed(squeeze * 65536), 0, 0, 0x10000};
    FT_Set_Transform(mFace, &matrix, nullptr);
    int width = 0;
    for (char c : text) {
        Load(c);
        // Advances are in 64ths of a pixel.
        width += int(mFace->glyph->advance.x >> 6);
    }
    const int ascent = pixelHeight, descent = pixelHeight / 3;
    Image image(std::max(width, 1) + 2, ascent + descent, {0, 0, 0, 0});
    int pen = 1;
    for (char c : text) {
        Load(c);
        const FT_GlyphSlot slot = mFace->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = pen + slot->bitmap_left + int(column);
                // FreeType's rows run downwards, the image's upwards. At height 30 the descent is
                // 10, so a glyph with top 20 starts at y 29.
                const int y = descent + slot->bitmap_top - 1 - int(row);
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                // Glyph boxes may overlap; the maximum keeps a neighbour's pixels.
                image.At(x, y).a = std::max(image.At(x, y).a, bitmap.buffer[row * unsigned(bitmap.pitch) + column]);
            }
        pen += int(slot->advance.x >> 6);
    }
    mBaseline = descent;
    return image;
}

void Lettering::Load(char c) {
    if (FT_Load_Char(mFace, FT_ULong(c), FT_LOAD_RENDER) != 0) throw FileError("{0} lacks {1}", mFontFile.string(), c);
}

void Stamp(Image& target, const Image& text, float2 centre, float radians, Color32 color, float stretch) {
    // Half the diagonal encloses the text at every angle.
    const float reach = std::hypot(float(text.width) * stretch, float(text.height)) / 2 + 2;
    const float c = std::cos(radians), s = std::sin(radians);
    for (int y = int(centre.y - reach); y <= int(centre.y + reach); ++y)
        for (int x = int(centre.x - reach); x <= int(centre.x + reach); ++x) {
            if (x < 0 || y < 0 || x >= target.width || y >= target.height) continue;
            const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
            const float u = (c * dx + s * dy) / stretch + float(text.width) / 2,
                        v = -s * dx + c * dy + float(text.height) / 2;
            // Texel centres lie at halves, so u 0.5 must read column 0 exactly.
            const float cover = CoverAt(text, u - 0.5f, v - 0.5f);
            if (cover <= 0) continue;
            Color32& texel = target.At(x, y);
            const auto mix = [cover](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * cover)); };
            texel = {mix(texel.r, color.r), mix(texel.g, color.g), mix(texel.b, color.b), mix(texel.a, color.a)};
        }
}

}  // namespace qlor::bake
