// Draws the HUD's font atlas: B612 Bold letters and digits and the HUD's own symbols, each in its cell of the HUD
// font table, as premultiplied white with coverage in alpha. Lines are drawn as distances, anti-aliased over one texel.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "bake/common/recipe.h"
#include "displays/hud/hud_font.h"
#include "engine/core/error.h"
#include "engine/render/image.h"

namespace {

using qlor::float2;

const std::filesystem::path kFontFile = "/usr/share/fonts/opentype/b612/B612-Bold.otf";
constexpr int kSize = qlor::kHudFontTexels;
constexpr float kStroke = 2.6f;  ///< half the width of a drawn line, in texels

/// Texels of one cell, in atlas texels from the top left.
struct Cell {
    int x, y, w, h;
    float2 Centre() const { return {x + w / 2.0f, y + h / 2.0f}; }
};

Cell CellOf(int code) {
    const auto& table = qlor::HudFontTable();
    const auto texels = [&](int i) { return int(std::lround(table[4 * size_t(code) + size_t(i)] * kSize)); };
    return {texels(0), texels(1), texels(2), texels(3)};
}

/// The atlas with y down, as the font table counts.
class Atlas {
public:
    Atlas() : mImage(kSize, kSize, {0, 0, 0, 0}) {}

    void Cover(int x, int y, float coverage) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
        auto& texel = mImage.At(x, kSize - 1 - y);
        texel.a = uint8_t(std::max<int>(texel.a, int(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255))));
        texel.r = texel.g = texel.b = texel.a;  // premultiplied white
    }

    /// Fills the texels of `cell` whose centres lie within `kStroke` of the shape measured by `distance`.
    void Stroke(const Cell& cell, const std::function<float(float2)>& distance, float halfWidth = kStroke) {
        for (int y = cell.y; y < cell.y + cell.h; ++y)
            for (int x = cell.x; x < cell.x + cell.w; ++x)
                Cover(x, y, halfWidth + 0.5f - distance(float2(x + 0.5f, y + 0.5f)));
    }

    const qlor::Image& Picture() const { return mImage; }

private:
    qlor::Image mImage;
};

float ToSegment(float2 p, float2 a, float2 b) {
    const float2 ab = b - a;
    const float t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0f, 1.0f);
    return length(p - (a + t * ab));
}

/// The distance to a polyline through `points`, given from the cell's centre.
std::function<float(float2)> Path(const Cell& cell, std::vector<float2> points, bool closed = false) {
    const float2 centre = cell.Centre();
    for (float2& point : points) point += centre;
    if (closed) points.push_back(points.front());
    return [points](float2 p) {
        float nearest = 1e9f;
        for (size_t i = 1; i < points.size(); ++i) nearest = std::min(nearest, ToSegment(p, points[i - 1], points[i]));
        return nearest;
    };
}

std::function<float(float2)> Ring(const Cell& cell, float radius, float2 offset = {0, 0}) {
    const float2 centre = cell.Centre() + offset;
    return [=](float2 p) { return std::abs(length(p - centre) - radius); };
}

std::function<float(float2)> Union(std::vector<std::function<float(float2)>> parts) {
    return [parts = std::move(parts)](float2 p) {
        float nearest = 1e9f;
        for (const auto& part : parts) nearest = std::min(nearest, part(p));
        return nearest;
    };
}

/// The flight-path symbol: a ring with wings and a fin. Its left wing runs through the line profile's column.
void DrawVelocityVector(Atlas& atlas, int code) {
    const Cell cell = CellOf(code);
    const float wingY = (qlor::kHudLineProfileTop + qlor::kHudLineProfileBottom) / 2.0f - cell.Centre().y;
    atlas.Stroke(cell, Union({Ring(cell, 13), Path(cell, {{-48, wingY}, {-14, wingY}}),
                              Path(cell, {{14, wingY}, {48, wingY}}), Path(cell, {{0, -13}, {0, -30}})}));
}

/// The texel from the cell's centre at which a pitch line's right half ends: short of its label, which the ladder
/// centres 23 HUD scales (323 HUD units) to the right of the line's middle for three characters ("-15"), on the side
/// that the end tick points to. A texel of the atlas is 2 × 853.33325 / 512 HUD units, a small digit 24 texels wide.
constexpr float kLabelledLineEnd = 78;

/// A pitch line with a gap for the flight-path symbol and room on the right for its label; `tick` is the direction
/// of its end ticks (y down), `dashed` for the lines below the horizon.
void DrawPitchLine(Atlas& atlas, int code, float tick, bool dashed) {
    const Cell cell = CellOf(code);
    std::vector<std::function<float(float2)>> parts;
    const float inner = 56;
    for (float side : {-1.0f, 1.0f}) {
        const float outer = tick == 0 ? 168 : side < 0 ? 128 : kLabelledLineEnd;
        if (dashed) {
            // From the end inward, so that the end tick always stands on a dash.
            for (int dash = 0; outer - 24 * float(dash) - inner > 4; ++dash) {
                const float x = outer - 24 * float(dash);
                parts.push_back(Path(cell, {{side * std::max(x - 14, inner), 0}, {side * x, 0}}));
            }
        } else {
            parts.push_back(Path(cell, {{side * inner, 0}, {side * outer, 0}}));
        }
        if (tick != 0) parts.push_back(Path(cell, {{side * outer, 0}, {side * outer, tick * 12}}));
    }
    atlas.Stroke(cell, Union(parts));
}

void DrawSymbols(Atlas& atlas) {
    atlas.Stroke(CellOf(43), Path(CellOf(43), {{-24, 0}, {-8, 0}, {0, 8}, {8, 0}, {24, 0}}));  // boresight
    {
        const Cell scale = CellOf(44);
        std::vector<std::function<float(float2)>> parts{Path(scale, {{-80, 0}, {80, 0}})};
        for (int i = 0; i <= 4; ++i)
            parts.push_back(Path(scale, {{-80 + 40.0f * i, 0}, {-80 + 40.0f * i, i % 2 ? -6.0f : -12.0f}}));
        atlas.Stroke(scale, Union(parts));
    }
    atlas.Stroke(CellOf(46), Path(CellOf(46), {{-14, 0}, {0, -14}, {14, 0}, {0, 14}}, true));  // glideslope diamond
    atlas.Stroke(CellOf(61), Path(CellOf(61), {{-16, 0}, {0, -12}, {16, 0}, {0, 12}}, true));  // tape pointer
    atlas.Stroke(CellOf(64), Union({Ring(CellOf(64), 9), Path(CellOf(64), {{-14, 0}, {14, 0}})}));  // aim point
    DrawPitchLine(atlas, 91, -1, true);
    DrawPitchLine(atlas, 92, 0, false);
    DrawPitchLine(atlas, 93, 1, false);
    atlas.Stroke(CellOf(94), Path(CellOf(94), {{-12, -14}, {12, -14}, {0, 6}}, true));  // command: points down
    atlas.Stroke(CellOf(95), Path(CellOf(95), {{-12, 10}, {12, 10}, {0, -10}}, true));  // actual: points up
    atlas.Stroke(CellOf(96), Ring(CellOf(96), 2, {0, 11}), 4.5f);  // decimal point, bold: it is read small
    DrawVelocityVector(atlas, 123);
    atlas.Stroke(CellOf(124), Union({Ring(CellOf(124), 12), Path(CellOf(124), {{-18, 0}, {18, 0}})}));  // guidance
    DrawVelocityVector(atlas, 125);
    atlas.Stroke(CellOf(126), Path(CellOf(126), {{-60, 0}, {60, 0}}));  // flare bar
}

/// Letters and digits of the font, their ink centred in their cells, as tall as `fill` of the cell.
class Lettering {
public:
    explicit Lettering(const std::filesystem::path& file) {
        if (FT_Init_FreeType(&mLibrary) != 0 || FT_New_Face(mLibrary, file.c_str(), 0, &mFace) != 0)
            throw qlor::FileError("{0} cannot be read", file.string());
    }
    ~Lettering() {
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }

    void Draw(Atlas& atlas, char character, int code, int pixelHeight) {
        const Cell cell = CellOf(code);
        FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(pixelHeight));
        if (FT_Load_Char(mFace, FT_ULong(character), FT_LOAD_RENDER) != 0)
            throw qlor::FileError("The HUD font lacks {0}", character);
        const FT_GlyphSlot slot = mFace->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int baseline = cell.y + cell.h / 2 + pixelHeight * 36 / 100;  // cap height centred
        const int left = cell.x + (cell.w - int(bitmap.width)) / 2;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + int(column), y = baseline - slot->bitmap_top + int(row);
                if (x < cell.x || y < cell.y || x >= cell.x + cell.w || y >= cell.y + cell.h) continue;
                atlas.Cover(x, y, bitmap.buffer[row * unsigned(bitmap.pitch) + column] / 255.0f);
            }
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

void DrawLetters(Atlas& atlas) {
    Lettering type(kFontFile);
    for (char digit = '0'; digit <= '9'; ++digit) {
        type.Draw(atlas, digit, digit, 36);
        type.Draw(atlas, digit, digit - 15, 48);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) type.Draw(atlas, letter, letter, 48);
    for (char letter = 'a'; letter <= 'z'; ++letter) type.Draw(atlas, letter, letter, 40);
    type.Draw(atlas, '-', '-', 48);
    type.Draw(atlas, '/', '/', 48);
}

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        if (!exists(kFontFile))
            throw qlor::FileError("{0} is missing: install the package fonts-b612", kFontFile.string());
        Atlas atlas;
        DrawLetters(atlas);
        DrawSymbols(atlas);
        qlor::SavePng(atlas.Picture(), folders.output / "hud_font.png");
    });
}
