/*
 * Opens a font with FreeType and serves its metrics and glyphs in ems, so that one drawing of a
 * glyph does for every text size. GlyphOf looks in the cache and on a miss calls Draw, which
 * renders a distance field, copies it into the atlas and returns where it went. The atlas fills in
 * rows from the bottom, and no glyph is taken out again, so the order of requests decides where
 * glyphs lie. DecodeUtf8 stands apart and needs no font.
 */
#include "engine/canvas/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/render/resources/texture.h"

namespace qlor {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kSpreadPixels = 6;  // kDistanceRange in atlas texels.
constexpr int kGlyphGap = 1;
constexpr char32_t kReplacement = 0xfffd;

/// FreeType's 26.6 fixed point, at the atlas's size, in ems.
float Ems(FT_Pos sixtyFourths) { return float(sixtyFourths) / 64.0f / kGlyphPixelsPerEm; }

}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face belongs to the library, so it must go first. Either may still be null when the Font
    // constructor has thrown halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::shared_ptr<Font> Font::Load(const Path& path) {
    std::string bytes;
    try {
        bytes = ReadFile(path);
    } catch (const std::exception& error) {
        throw FileError("The font {0} cannot be read: {1}", path.string(), error.what());
    }
    return std::shared_ptr<Font>(new Font(path.string(), std::move(bytes)));
}

std::shared_ptr<Font> Font::Find(std::string_view name) {
    static std::unordered_map<std::string, std::weak_ptr<Font>> loaded;
    // A weak entry lets the font go with its last user, and the next call loads it again. If Load
    // throws, the entry stays empty and a later call tries anew.
    std::weak_ptr<Font>& entry = loaded[std::string(name)];
    if (std::shared_ptr<Font> font = entry.lock()) return font;
    std::shared_ptr<Font> font = Load(BakedPath("fonts") / (std::string(name) + ".otf"));
    entry = font;
    return font;
}

Font::Font(std::string name, std::string bytes)
    : mName(std::move(name)), mBytes(std::move(bytes)), mFace(std::make_unique<Face>()) {
    FT_Library& library = mFace->library;
    FT_Face& face = mFace->face;
    if (FT_Init_FreeType(&library) != 0) throw FileError("The font {0} cannot be read: no font engine", mName);
    // Has to be set before the first glyph is rendered. 6 texels at 48 per em are the 0.125 ems of
    // kDistanceRange.
    FT_Int spread = kSpreadPixels;
    FT_Property_Set(library, "sdf", "spread", &spread);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(mBytes.data()), FT_Long(mBytes.size()), 0,
                           &face) != 0 ||
        !FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, kGlyphPixelsPerEm) != 0) {
        throw FileError("The font {0} is damaged or is no outline font", mName);
    }
    const float perUnit = 1.0f / float(face->units_per_EM);
    mAscender = float(face->ascender) * perUnit;
    mDescender = float(face->descender) * perUnit;
    mLineHeight = float(face->height) * perUnit;
    mAtlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::vector<uint8_t>(kAtlasSize * kAtlasSize),
                                       TextureOptions{.format = TextureFormat::R8});
}

Font::~Font() = default;

const Glyph& Font::GlyphOf(char32_t character) {
    const auto found = mGlyphs.find(character);
    if (found != mGlyphs.end()) return found->second;
    // References into an unordered_map survive later insertions, so a caller may hold one while it
    // asks for other glyphs. Failed glyphs are cached too, and so are not tried again.
    return mGlyphs.emplace(character, Draw(character)).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    FT_Face face = mFace->face;
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector kerning{};
    // Unscaled kerning is in font units: -50 in a font of 1000 units per em gives -0.05 ems.
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED, &kerning);
    return float(kerning.x) / float(face->units_per_EM);
}

Glyph Font::Draw(char32_t character) {
    FT_Face face = mFace->face;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0) {
        LogError("The font {0} has a damaged glyph for U+{1:X}", mName, uint32_t(character));
        return {};
    }
    FT_GlyphSlot slot = face->glyph;
    Glyph glyph{.advance = Ems(slot->advance.x)};
    if (slot->outline.n_points == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = int(bitmap.width), height = int(bitmap.rows);
    // Starts a new row above the tallest glyph of this one. At x = 1000 a glyph 40 wide would end
    // at 1040, past 1024, so with a row height of 50 it goes to x = 0 and y + 51.
    if (mShelf.x + width > kAtlasSize) mShelf = {0, mShelf.y + std::exchange(mShelfHeight, 0) + kGlyphGap};
    if (mShelf.y + height > kAtlasSize) {
        if (!std::exchange(mReportedFull, true)) LogError("The glyph atlas of {0} is full", mName);
        return glyph;
    }
    // The atlas's row 0 is at the bottom, the bitmap's at the top.
    std::span<uint8_t> texels = mAtlas->EditTexels();
    for (int row = 0; row < height; ++row) {
        const uint8_t* source = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
        // With mShelf.y = 100 and a height of 10, bitmap row 0 lands in atlas row 109 and row 9 in
        // row 100.
        std::copy_n(source, width, &texels[size_t(mShelf.y + height - 1 - row) * kAtlasSize + size_t(mShelf.x)]);
    }
    // FreeType gives the top edge above the baseline, so the height is taken off to reach the
    // bottom. A top of 36 and a height of 48 put the lower edge at -12 / 48 = -0.25 ems.
    const float2 corner = float2(slot->bitmap_left, slot->bitmap_top - height) / float(kGlyphPixelsPerEm);
    glyph.quad = {corner, corner + float2(width, height) / float(kGlyphPixelsPerEm)};
    glyph.uv = {float2(mShelf) / float(kAtlasSize), float2(mShelf + int2(width, height)) / float(kAtlasSize)};
    mShelf.x += width + kGlyphGap;
    mShelfHeight = std::max(mShelfHeight, height);
    return glyph;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = uint8_t(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // The mask keeps the lead byte's payload, and each further byte adds six bits. E2 82 AC
        // has length 3: 2, then 0x82, then 0x20AC.
        char32_t code = length == 1 ? lead : length == 0 ? 0 : lead & (0x7f >> length);
        bool valid = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = uint8_t(text[i + size_t(k)]);
            valid = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and numbers past the last character are no characters either.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kLeast[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        characters.push_back(valid ? code : kReplacement);
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still found.
        i += valid ? size_t(length) : 1;
    }
    return characters;
}

}  // namespace qlor
