#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/text/font.h"

namespace qlor {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// How text is set in its box. Sizes are in canvas units.
struct TextStyle {
    float size = 24;  ///< The em.
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    /// Breaks lines at spaces, or inside a word that is wider than the box, so that none is wider than the box.
    /// Line feeds always break.
    bool wrap = true;
    float lineSpacing = 1;  ///< Times the font's line height.
    /// If above 0, the size shrinks, but not below this, until the text fits the box.
    float minSize = 0;

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    Rect quad;  ///< In the box's frame.
    Rect uv;
    int character = 0;  ///< Its index in the decoded text.
};

/// Where the glyphs of a text go.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float size = 0;  ///< The em that was used.
    int lineCount = 0;
    /// Around the lines' advances and from the first line's ascender to the last's descender.
    Rect extent;
};

/// Sets `text` (UTF-8) in `box`, which it may overflow: wrapping breaks lines but does not cut them.
TextLayout LayOutText(Font& font, std::string_view text, const TextStyle& style, const Rect& box);

}  // namespace qlor
