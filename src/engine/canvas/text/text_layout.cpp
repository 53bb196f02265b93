/*
 * Decodes a text, breaks it into lines measured in ems, then places each glyph in the box at a
 * given size. When the style allows shrinking and the text does not fit, the whole placement is
 * repeated at trial sizes. Glyphs are cached per character and not per size, so the trials draw
 * nothing new into the atlas. Line breaking and placing both measure with AdvanceOf, which keeps
 * line widths and pen positions in agreement.
 */
#include "engine/canvas/text/text_layout.h"

namespace qlor {
namespace {

/// A run of characters on one line, and its width in ems.
struct Line {
    size_t first = 0, end = 0;
    float width = 0;
};

float AdvanceOf(Font& font, const std::u32string& text, size_t i) {
    const float kerning = i + 1 < text.size() ? font.Kerning(text[i], text[i + 1]) : 0;
    return font.GlyphOf(text[i]).advance + kerning;
}

/// Breaks at line feeds, and when wrapping, after the last space that keeps the line within `maxWidth` ems. Spaces
/// at a break belong to neither line.
std::vector<Line> BreakLines(Font& font, const std::u32string& text, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    Line line;
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0;
    const auto close = [&](size_t end, float width, size_t next) {
        lines.push_back({line.first, end, width});
        line = {next, next, 0};
        lastSpace = std::u32string::npos;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            close(i, line.width, i + 1);
            continue;
        }
        if (text[i] == U' ') {
            lastSpace = i;
            // The width before the space is kept, since the space is dropped if the line breaks
            // here.
            widthAtSpace = line.width;
        }
        const float advance = AdvanceOf(font, text, i);
        // A space never forces a break. The last condition leaves at least one character on each
        // wrapped line, so a glyph wider than the box does not give an empty line before it.
        if (wrap && text[i] != U' ' && line.width + advance > maxWidth && i > line.first) {
            if (lastSpace != std::u32string::npos) {
                const size_t next = lastSpace + 1;
                close(lastSpace, widthAtSpace, next);
                // The start of the word moves to the new line, so its characters up to i are
                // measured again there.
                for (size_t k = next; k < i; ++k) line.width += AdvanceOf(font, text, k);
            } else {
                close(i, line.width, i);
            }
        }
        line.width += advance;
        line.end = i + 1;
    }
    // There is thus at least one line, even for an empty text, and Place can count on that when it
    // subtracts 1 from the number of lines.
    lines.push_back({line.first, text.size(), line.width});
    // Spaces before a break take no room.
    for (Line& each : lines) {
        while (each.end > each.first && text[each.end - 1] == U' ') each.width -= AdvanceOf(font, text, --each.end);
    }
    return lines;
}

TextLayout Place(Font& font, const std::u32string& text, const TextStyle& style, const Rect& box, float size) {
    // Lines are measured in ems: a box 240 wide at size 24 has room for 10.
    const std::vector<Line> lines = BreakLines(font, text, box.Size().x / size, style.wrap);
    const float pitch = font.LineHeight() * style.lineSpacing * size;
    const float height = (font.Ascender() - font.Descender()) * size + pitch * float(lines.size() - 1);
    // Negative when the text is too tall. It then overflows at the bottom if aligned to the top,
    // at the top if aligned to the bottom, and equally at both if in the middle.
    const float free = box.Size().y - height;
    const float top = box.max.y - (style.verticalAlign == TextVerticalAlign::Top      ? 0
                                   : style.verticalAlign == TextVerticalAlign::Middle ? free / 2
                                                                                      : free);
    TextLayout layout{.size = size, .lineCount = int(lines.size())};
    // The horizontal extent starts inside out, from the right edge to the left, so that the first
    // line replaces both ends.
    layout.extent = {{box.max.x, top - height}, {box.min.x, top}};
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        const float share = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? 0.5f : 1;
        float2 pen{box.min.x + (box.Size().x - line.width * size) * share,
                   top - font.Ascender() * size - pitch * float(n)};
        layout.extent.min.x = std::min(layout.extent.min.x, pen.x);
        layout.extent.max.x = std::max(layout.extent.max.x, pen.x + line.width * size);
        for (size_t i = line.first; i < line.end; ++i) {
            const Glyph& glyph = font.GlyphOf(text[i]);
            if (glyph.quad.Size().x > 0) {
                layout.glyphs.push_back({{pen + glyph.quad.min * size, pen + glyph.quad.max * size}, glyph.uv, int(i)});
            }
            pen.x += AdvanceOf(font, text, i) * size;
        }
    }
    return layout;
}

bool Fits(const TextLayout& layout, const Rect& box) {
    constexpr float kSlack = 1e-3f;
    // The slack absorbs rounding: a box 200 wide accepts 200.2.
    const float2 room = box.Size() * (1 + kSlack);
    return layout.extent.Size().x <= room.x && layout.extent.Size().y <= room.y;
}

}  // namespace

TextLayout LayOutText(Font& font, std::string_view utf8, const TextStyle& style, const Rect& box) {
    const std::u32string text = DecodeUtf8(utf8);
    TextLayout layout = Place(font, text, style, box, style.size);
    if (style.minSize <= 0 || style.minSize >= style.size || Fits(layout, box)) return layout;

    // The largest size that fits, to within a hundredth of the range.
    constexpr int kSteps = 7;
    // `low` is the largest size found to fit, or minSize if none did, in which case the text may
    // still overflow. Seven halvings of a range from 10 to 24 leave 14 / 128, about 0.11.
    float low = style.minSize, high = style.size;
    for (int step = 0; step < kSteps; ++step) {
        const float middle = (low + high) / 2;
        (Fits(Place(font, text, style, box, middle), box) ? low : high) = middle;
    }
    return Place(font, text, style, box, low);
}

}  // namespace qlor
