// Draws the faces of the cockpit's instruments: the pages' glyph atlas (B612 Mono Bold condensed into fixed-pitch
// cells, the flight-director symbols, the tapes' frame and the fill-and-line patch), the attitude ball, the heading
// card and the ball's roll dial. The atlas is premultiplied white with coverage in alpha; the faces are sRGB colour.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "bake/common/lettering.h"
#include "bake/common/recipe.h"
#include "displays/glyph/glyph_atlas.h"
#include "engine/core/error.h"
#include "engine/render/image.h"

namespace {

using qlor::Color32;
using qlor::float2;
using qlor::Image;
using qlor::bake::Lettering;
using qlor::bake::Stamp;

const std::filesystem::path kFontFile = "/usr/share/fonts/opentype/b612/B612Mono-Bold.otf";
constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Coverage of a stroke of half width `half` at distance `d`, anti-aliased over one texel.
float Stroke(float d, float half) { return std::clamp(half + 0.5f - d, 0.0f, 1.0f); }

float ToSegment(float2 p, float2 a, float2 b) {
    const float2 ab = b - a;
    const float t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0f, 1.0f);
    return length(p - (a + t * ab));
}

// The glyph atlas.

struct CellTexels {
    int x, y, w, h;
};

CellTexels TexelsOf(int32_t index) {
    const auto rect = qlor::glyph::RectOf(index);
    const auto texels = [](float f) { return int(std::lround(f * qlor::glyph::kAtlasTexels)); };
    return {texels(rect.x), texels(rect.y), texels(rect.z), texels(rect.w)};
}

void Cover(Image& atlas, int x, int y, float coverage) {
    Color32& texel = atlas.At(x, y);
    const auto value = uint8_t(std::max<int>(texel.a, int(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255))));
    texel = {value, value, value, value};
}

/// Fills a cell from a coverage function of the position from its centre, in texels, y up.
template <class Shape>
void Paint(Image& atlas, int32_t index, Shape shape) {
    const CellTexels cell = TexelsOf(index);
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x)
            Cover(atlas, x, y,
                  shape(float2(float(x - cell.x) + 0.5f - cell.w / 2.0f, float(y - cell.y) + 0.5f - cell.h / 2.0f)));
}

void DrawCharacters(Image& atlas, Lettering& type) {
    const CellTexels any = TexelsOf(0);
    // Capitals take 70% of the cell's height; the face is squeezed to keep 'M' and 'W' inside its width.
    const int pixelHeight = any.h * 70 / 100 * 100 / 72;
    for (char16_t c = qlor::glyph::kFirstPrintable + 1; c <= qlor::glyph::kLastPrintable; ++c) {
        const Image glyph = type.Render(std::string(1, char(c)), pixelHeight, 0.78f);
        const CellTexels cell = TexelsOf(c - qlor::glyph::kFirstPrintable);
        const float capHeight = float(pixelHeight) * 0.72f;
        // The cap height is centred, so that a string sits centred on its pen line.
        const float2 centre{float(cell.x) + cell.w / 2.0f, float(cell.y) + cell.h / 2.0f + float(glyph.height) / 2.0f -
                                                               float(type.Baseline()) - capHeight / 2};
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const int ax = int(std::lround(centre.x - glyph.width / 2.0f)) + x;
                const int ay = int(std::lround(centre.y - glyph.height / 2.0f)) + y;
                if (ax < cell.x || ay < cell.y || ax >= cell.x + cell.w || ay >= cell.y + cell.h) continue;
                Cover(atlas, ax, ay, glyph.At(x, y).a / 255.0f);
            }
    }
}

void DrawSymbols(Image& atlas) {
    using namespace qlor::glyph;
    // The flight-path symbol: a ring with wings and a fin, in a cell four text cells wide.
    Paint(atlas, kFlightPathSymbol, [](float2 p) {
        const float ring = std::abs(length(p) - 15);
        const float wings = std::min(ToSegment(p, {-58, 0}, {-15, 0}), ToSegment(p, {15, 0}, {58, 0}));
        const float fin = ToSegment(p, {0, 15}, {0, 29});
        return Stroke(std::min({ring, wings, fin}), 4.2f);
    });
    // The flight-director mark: a solid triangle pointing left, toward what it marks.
    Paint(atlas, kDirectorMark, [](float2 p) {
        const float2 tip{-22, 0}, top{18, 20}, bottom{18, -20};
        const auto side = [&](float2 a, float2 b) {
            const float2 n = normalize(float2(b.y - a.y, a.x - b.x));
            return dot(p - a, n);
        };
        // Clockwise corners: each side's inside lies to its right.
        const float inside = std::min({side(tip, top), side(top, bottom), side(bottom, tip)});
        return std::clamp(0.5f + inside, 0.0f, 1.0f);
    });
    // The tapes' frame: a ring, so that each quarter of it is a rounded corner of the nine-patch and the middle row
    // and column, stretched, are its straight sides.
    Paint(atlas, kRoundFrame, [](float2 p) { return Stroke(std::abs(length(p) - 40), 11); });
    // The fill and line patch: solid in the middle, fading to nothing over the outer eighth on the left and right.
    Paint(atlas, kLinePatch, [](float2 p) { return Smooth(64, 48, std::abs(p.x)); });
}

Image GlyphAtlas() {
    Image atlas(qlor::glyph::kAtlasTexels, qlor::glyph::kAtlasTexels, {0, 0, 0, 0});
    Lettering type(kFontFile);
    DrawCharacters(atlas, type);
    DrawSymbols(atlas);
    return atlas;
}

// The instrument faces.

constexpr Color32 kSky{232, 232, 226, 255}, kGround{26, 26, 30, 255}, kInk{12, 12, 14, 255}, kChalk{240, 240, 236, 255};

/// Equirectangular: u runs with the heading label from 0 to 360, v with the pitch from -90 at the bottom to 90.
Image AttitudeBall(Lettering& type) {
    const int width = 2048, height = 1024;
    const float perDegree = width / 360.0f;
    Image ball(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float heading = (float(x) + 0.5f) / perDegree, pitch = (float(y) + 0.5f) / perDegree - 90;
            const bool sky = pitch >= 0;
            const float across = std::max(std::cos(pitch * kDeg), 0.05f);  // texels shrink toward the poles
            float ink = 0;
            // Pitch lines every 10°, short ticks every 5°, the horizon broad.
            const float nearest10 = std::round(pitch / 10) * 10, nearest5 = std::round(pitch / 5) * 5;
            const float d10 = std::abs(pitch - nearest10) * perDegree, d5 = std::abs(pitch - nearest5) * perDegree;
            if (nearest10 == 0)
                ink = std::max(ink, Stroke(d10, 3.5f));
            else if (std::abs(nearest10) < 90)
                ink = std::max(ink, Stroke(d10, 1.6f));
            const float headingTo15 = std::abs(std::remainder(heading, 15.0f)) * perDegree * across;
            if (std::abs(pitch - nearest5) * perDegree < 2 && headingTo15 < 26 && std::abs(nearest5) < 90)
                ink = std::max(ink, Stroke(d5, 1.4f));
            // Heading ticks along the horizon every 10°, longer every 30°.
            const float toTick = std::abs(std::remainder(heading, 10.0f)) * perDegree;
            const float tickLength = std::abs(std::remainder(heading, 30.0f)) < 5 ? 24.0f : 14.0f;
            if (std::abs(pitch) * perDegree < tickLength) ink = std::max(ink, Stroke(toTick, 1.6f));
            const Color32 base = sky ? kSky : kGround, mark = sky ? kInk : kChalk;
            const auto mix = [ink](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * ink)); };
            ball.At(x, y) = {mix(base.r, mark.r), mix(base.g, mark.g), mix(base.b, mark.b), 255};
        }
    // Heading labels either side of the horizon every 30°, in tens of degrees; pitch labels every 10° up to 60°, on
    // the meridians every 60° from 30°, just poleward of their lines.
    const auto stampWrapped = [&](const Image& label, float2 at, Color32 color, float stretch) {
        for (float shift : {-float(width), 0.0f, float(width)})
            Stamp(ball, label, {at.x + shift, at.y}, 0, color, stretch);
    };
    for (int heading = 0; heading < 360; heading += 30) {
        const Image label = type.Render(std::to_string(heading / 10), 46, 0.9f);
        for (float pitch : {9.0f, -9.0f})
            stampWrapped(label, {heading * perDegree, (90 + pitch) * perDegree}, pitch > 0 ? kInk : kChalk, 1);
    }
    for (int meridian = 30; meridian < 360; meridian += 60) {
        for (int pitch = -60; pitch <= 60; pitch += 10) {
            if (pitch == 0) continue;
            const Image label = type.Render(std::to_string(std::abs(pitch)), 34, 0.9f);
            const float stretch = 1 / std::cos(float(pitch) * kDeg);
            const float at = float(pitch) + (pitch > 0 ? 2.6f : -2.6f);
            stampWrapped(label, {meridian * perDegree, (90 + at) * perDegree}, pitch > 0 ? kInk : kChalk, stretch);
        }
    }
    return ball;
}

/// A compass rose as seen on the page: 0 at the top, headings clockwise, labels upright toward the rim.
Image HeadingCard(Lettering& type) {
    const int size = 1024;
    const float radius = size / 2.0f;
    Image card(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float2 p{float(x) + 0.5f - radius, float(y) + 0.5f - radius};
            const float r = length(p);
            if (r > radius) continue;
            const float bearing = std::atan2(p.x, p.y) / kDeg;  // clockwise from the top
            const float to5 = std::abs(std::remainder(bearing, 5.0f)) * kDeg * r;
            const bool major = std::abs(std::remainder(bearing, 10.0f)) < 2.5f;
            const float tickIn = radius * (major ? 0.86f : 0.92f);
            float ink = r > tickIn && r < radius * 0.985f ? Stroke(to5, major ? 2.6f : 1.8f) : 0;
            ink = std::max(ink, Stroke(std::abs(r - radius * 0.985f), 1.5f));
            const float edge = std::clamp(radius - r, 0.0f, 1.0f);
            const uint8_t grey = uint8_t(std::lround(38 + (235 - 38) * ink));
            card.At(x, y) = {grey, grey, grey, uint8_t(std::lround(255 * edge))};
        }
    const char* labels[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        const Image label = type.Render(labels[i], 64, 0.9f);
        const float bearing = float(i) * 30 * kDeg;
        const float2 at = float2(std::sin(bearing), std::cos(bearing)) * (radius * 0.74f) + radius;
        Stamp(card, label, at, -bearing, i % 3 == 0 ? Color32{255, 214, 90, 255} : Color32{240, 240, 236, 255});
    }
    return card;
}

/// The ring round the attitude ball, as seen on the page: roll marks every 10° over the upper half, longer every 30°,
/// and a triangle at 0. Clear inside 85% of the radius.
Image RollDial() {
    const int size = 1024;
    const float radius = size / 2.0f, inner = radius * 0.85f;
    Image dial(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float2 p{float(x) + 0.5f - radius, float(y) + 0.5f - radius};
            const float r = length(p);
            const float cover = std::clamp(r - inner + 0.5f, 0.0f, 1.0f) * std::clamp(radius - r + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const float bearing = std::atan2(p.x, p.y) / kDeg;
            float ink = 0;
            for (int step = -9; step <= 9; ++step) {
                const float d = std::abs(bearing - float(step) * 10) * kDeg * r;
                const bool major = step % 3 == 0;
                const float from = major ? inner + 4 : inner + 30;
                if (r > from && r < radius - 8) ink = std::max(ink, Stroke(d, major ? 3.5f : 2.5f));
            }
            const uint8_t grey = uint8_t(std::lround(46 + (240 - 46) * ink));
            dial.At(x, y) = {grey, grey, grey, uint8_t(std::lround(255 * cover))};
        }
    return dial;
}

/// The panel behind the heading card, as seen on the page: dark, with a fine rim and, above the card, the white
/// index that the heading is read against. Its aspect is the panel's, 2.3 wide to 2.55 deep.
Image CardBackground() {
    const int width = 460, height = 510;
    Image panel(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float rim = std::min({p.x, p.y, float(width) - p.x, float(height) - p.y});
            float ink = Stroke(std::abs(rim - 4), 1.5f);
            // The index: a triangle pointing down at the card's top, which lies 0.06 of the page below the panel's.
            const float2 tip{width / 2.0f, float(height) * (1 - 0.06f / 0.485f)};
            const float up = p.y - tip.y, across = std::abs(p.x - tip.x);
            if (up >= 0 && up < 26 && across <= up * 0.6f + 0.5f) ink = 1;
            const auto grey = uint8_t(std::lround(16 + (236 - 16) * std::clamp(ink, 0.0f, 1.0f)));
            panel.At(x, y) = {grey, grey, uint8_t(std::min(255, grey + 4)), 255};
        }
    return panel;
}

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        if (!exists(kFontFile))
            throw qlor::FileError("{0} is missing: install the package fonts-b612", kFontFile.string());
        Lettering type(kFontFile);
        qlor::SavePng(GlyphAtlas(), folders.output / "glyph_atlas.png");
        qlor::SavePng(AttitudeBall(type), folders.output / "attitude_ball.png");
        qlor::SavePng(HeadingCard(type), folders.output / "heading_card.png");
        qlor::SavePng(RollDial(), folders.output / "roll_dial.png");
        qlor::SavePng(CardBackground(), folders.output / "card_background.png");
    });
}
