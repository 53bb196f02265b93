#pragma once

#include <string>
#include <vector>

#include "displays/glyph/glyph_render_behaviour.h"

namespace qlor {

/// What one frame of a page queued: each string and glyph with its place and colour.
struct QueuedText {
    std::string text;  ///< a glyph's character, or a string
    float2 at{0};      ///< the matrix's origin
    Color color;
    int page = 0;
};

inline std::vector<QueuedText> QueuedTexts(const GlyphRenderBehaviour& page) {
    using Type = glyph::Command::Type;
    std::vector<QueuedText> texts;
    Color color = kWhite;
    int charPage = 0;
    for (const glyph::Command& cmd : page.Queue().Commands()) {
        if (cmd.type == Type::SET_COLOR) color = cmd.color0;
        if (cmd.type == Type::SET_CHAR_PAGE) charPage = cmd.character;
        if (cmd.type != Type::DRAW_STRING && cmd.type != Type::DRAW_CHAR) continue;
        std::string text;
        if (cmd.type == Type::DRAW_CHAR) text = char(cmd.character);
        for (const char16_t c : page.Queue().TextOf(cmd)) text += char(c);
        texts.push_back({text, {cmd.affineTransform.m20, cmd.affineTransform.m21}, color, charPage});
    }
    return texts;
}

/// The last text queued at `at`, or "(none)".
inline std::string TextAt(const GlyphRenderBehaviour& page, float2 at) {
    std::string found = "(none)";
    for (const QueuedText& text : QueuedTexts(page))
        if (glm::length(text.at - at) < 1e-4f) found = text.text;
    return found;
}

}  // namespace qlor
