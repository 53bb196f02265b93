/*
 * Lays a text out on demand, keeps the result with the inputs it was made from, and paints it from
 * the font's atlas.
 */
#include "engine/canvas/text/canvas_text.h"

namespace qlor {

const TextLayout& CanvasText::Layout() {
    Key key{text, font, style, AreaOf(Object())};
    if (key == mKey) return mLayout;
    mKey = std::move(key);
    mLayout = font ? LayOutText(*font, text, style, mKey.area) : TextLayout();
    return mLayout;
}

void CanvasText::Paint(CanvasPainter& painter) {
    if (!font) return;
    // Must come before the atlas is used, since a new layout may draw more glyphs into it.
    const TextLayout& layout = Layout();
    painter.Use(font->Atlas(), CanvasInk::Text);
    for (const PlacedGlyph& glyph : layout.glyphs) painter.AddQuad(glyph.quad, glyph.uv, color);
}

void CanvasText::ListMembers(MemberSearch& members) {
    members.Field("text", text);
    members.Field("color", color);
    members.Field("size", style.size);
}

}  // namespace qlor
