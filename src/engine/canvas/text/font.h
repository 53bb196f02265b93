#pragma once

#include <memory>
#include <unordered_map>

#include "engine/canvas/canvas_rect.h"
#include "engine/core/files.h"

namespace qlor {

class Texture;

/// One character of a font, in ems from the pen's place on the baseline, x right and y up.
struct Glyph {
    Rect quad;  ///< Empty for a space.
    Rect uv;    ///< In the atlas.
    float advance = 0;
};

/// A typeface read from a TrueType or OpenType file. Its glyphs are drawn as signed distances into one atlas texture
/// as text first asks for them: a texel holds 0.5 on the outline, more inside, and falls by `kDistanceRange` ems per
/// unit, so that a shader can cut a sharp edge at any size and from any angle. Main thread only.
class Font {
public:
    /// Throws a FileError that names the file if it is missing or is no font.
    static std::shared_ptr<Font> Load(const Path& path);
    /// A font of the game's, such as "B612-Regular", read once from the baked fonts.
    static std::shared_ptr<Font> Find(std::string_view name);

    ~Font();

    /// Ems from the baseline to the top of the tallest letters, and to the bottom of the deepest (negative).
    float Ascender() const { return mAscender; }
    float Descender() const { return mDescender; }
    /// Ems from one baseline to the next.
    float LineHeight() const { return mLineHeight; }

    /// A character that the font lacks looks like its box for missing ones. A glyph that does not fit in the atlas any
    /// more is logged once and left empty.
    const Glyph& GlyphOf(char32_t character);
    /// Ems to add between the advances of two neighbours.
    float Kerning(char32_t left, char32_t right) const;

    /// Single channel, with the glyphs asked for so far.
    const std::shared_ptr<Texture>& Atlas() const { return mAtlas; }
    const std::string& Name() const { return mName; }

private:
    struct Face;

    Font(std::string name, std::string bytes);
    Glyph Draw(char32_t character);

    std::string mName;
    std::string mBytes;  ///< The face reads from them for as long as it lives.
    std::unique_ptr<Face> mFace;
    float mAscender = 0, mDescender = 0, mLineHeight = 0;
    std::unordered_map<char32_t, Glyph> mGlyphs;
    std::shared_ptr<Texture> mAtlas;
    int2 mShelf{0};  ///< Where the next glyph goes in the atlas,
    int mShelfHeight = 0;
    bool mReportedFull = false;
};

/// Texels of the atlas per em, and ems from the outline to where the distance is 0 or 1.
inline constexpr int kGlyphPixelsPerEm = 48;
inline constexpr float kDistanceRange = 6.0f / kGlyphPixelsPerEm;

/// The characters of UTF-8 text. A byte that begins no valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace qlor
