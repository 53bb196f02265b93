#pragma once

#include <memory>
#include <string>
#include <vector>

#include "displays/glyph/command_queue.h"

namespace qlor {
class Material;
}

/// The glyph atlas of the cockpit pages, shared by its baker and the game. The texture is `kAtlasTexels` square and
/// premultiplied white with coverage in alpha. Cells are `kCellSize` of the atlas, counted from its bottom left; a
/// text cell is also the advance of its character, so strings set as a fixed-pitch type.
///
/// Char pages: 0 the menu and the flight-director symbols ('}' the flight-path symbol, '.' the mark; the other
/// printable characters as on page 1); 1 printable ASCII; 2 nothing; 3 '2' the tapes' rounded frame and '0' the patch
/// that every fill and line samples (solid centre, a line's cross-section along its middle row).
namespace qlor::glyph {

inline constexpr int kAtlasTexels = 1280;
inline constexpr float2 kCellSize{0.025f, 0.05f};
inline constexpr int kAtlasColumns = 40;

/// Glyph indices. Printable ASCII comes first, from ' ' (index 0) to '~' (94).
inline constexpr char16_t kFirstPrintable = u' ', kLastPrintable = u'~';
inline constexpr int32_t kFlightPathSymbol = kLastPrintable - kFirstPrintable + 1;
inline constexpr int32_t kDirectorMark = kFlightPathSymbol + 1;
inline constexpr int32_t kRoundFrame = kFlightPathSymbol + 2;
inline constexpr int32_t kLinePatch = kFlightPathSymbol + 3;
inline constexpr int32_t kGlyphCount = kFlightPathSymbol + 4;

/// In atlas space, in cells.
struct GlyphCell {
    int column, row, columns, rows;
};
GlyphCell CellOf(int32_t index);
GlyphRect RectOf(int32_t index);

struct CharMapEntry {
    char16_t c;
    int32_t i;
};
struct CharMapPage {
    std::vector<CharMapEntry> entries;
};

/// An atlas as the scene gives it to a page.
struct GlyphsDefinition {
    std::shared_ptr<Material> GlyphMaterial;  ///< draws the glyph mesh; its texture is the atlas
    std::vector<GlyphRect> GlyphBoundsData;   ///< one rectangle per glyph index, x, y, w, h in atlas space
    std::vector<CharMapPage> CharMapPagesData;
    std::string SourceFile;  ///< what the atlas was drawn from; not read at run time

    /// New copies, each call: the rectangles, and one map per page in which a later entry replaces an earlier one.
    std::vector<GlyphRect> GlyphBounds() const { return GlyphBoundsData; }
    std::vector<CharMap> CharMapPages() const;
};

/// The cockpit's atlas, with `material` to draw it.
GlyphsDefinition CockpitGlyphs(std::shared_ptr<Material> material);

}  // namespace qlor::glyph
