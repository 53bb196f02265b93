/*
 * Lays out the cockpit atlas in cells and builds its tables. CellOf places a glyph index, RectOf
 * scales the cell to atlas space, and CockpitGlyphs stores the rectangles in index order, because
 * the char pages refer to them by index.
 */
#include "displays/glyph/glyph_atlas.h"

namespace qlor::glyph {

GlyphCell CellOf(int32_t index) {
    // Text fills rows of 40 from the bottom: 'a' is index 65, so column 25, row 1.
    if (index < kFlightPathSymbol) return {index % kAtlasColumns, index / kAtlasColumns, 1, 1};
    if (index == kFlightPathSymbol) return {0, 3, 4, 1};
    if (index == kDirectorMark) return {4, 3, 2, 1};
    if (index == kRoundFrame) return {0, 4, 4, 2};
    return {4, 4, 4, 2};
}

GlyphRect RectOf(int32_t index) {
    const GlyphCell cell = CellOf(index);
    return {float(cell.column) * kCellSize.x, float(cell.row) * kCellSize.y, float(cell.columns) * kCellSize.x,
            float(cell.rows) * kCellSize.y};
}

std::vector<CharMap> GlyphsDefinition::CharMapPages() const {
    std::vector<CharMap> pages;
    for (const CharMapPage& page : CharMapPagesData) {
        CharMap& map = pages.emplace_back();
        for (const CharMapEntry& entry : page.entries) map[entry.c] = entry.i;
    }
    return pages;
}

GlyphsDefinition CockpitGlyphs(std::shared_ptr<Material> material) {
    GlyphsDefinition atlas{.GlyphMaterial = std::move(material), .SourceFile = "B612Mono-Bold.otf"};
    for (int i = 0; i < kGlyphCount; ++i) atlas.GlyphBoundsData.push_back(RectOf(i));
    CharMapPage printable;
    for (char16_t c = kFirstPrintable; c <= kLastPrintable; ++c)
        printable.entries.push_back({c, int32_t(c - kFirstPrintable)});
    CharMapPage menu = printable;
    // Appended after the printable entries, so these two win in the map.
    menu.entries.push_back({u'}', kFlightPathSymbol});
    menu.entries.push_back({u'.', kDirectorMark});
    // CommandQueue takes its fill and line patch from the last page's '0', so that page must stay
    // last.
    atlas.CharMapPagesData = {menu, printable, {}, {{{u'2', kRoundFrame}, {u'0', kLinePatch}}}};
    return atlas;
}

}  // namespace qlor::glyph
