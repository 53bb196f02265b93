#pragma once

#include <array>

#include "displays/hud/hud_geometry.h"

namespace qlor {

/// The HUD font atlas: 512 × 512 texels, cells with 1-texel margins and 2-texel gaps, and 128 cells indexed by
/// character code. Codes 33 to 42 are the large digits 0 to 9 (digit code - 15); codes 43 to 46, 59 to 64 and 91 to
/// 96 and 123 to 126 are symbols. Codes 0 to 31, 58 and 127 have an empty cell.
inline constexpr int kHudFontTexels = 512;
inline constexpr int kHudFontCells = 128;

/// Each cell as x, y, w, h in 1/512ths of the atlas, y from its top: four numbers a cell.
const std::array<double, 4 * kHudFontCells>& HudFontTable();

/// Cell `code` as a fraction of the atlas.
hud::rect HudFontCell(int code);

/// The texel column and the rows (from the top) that hold the cross profile of the HUD's lines: inside the left wing
/// of the caged velocity vector.
inline constexpr int kHudLineProfileColumn = 16;
inline constexpr int kHudLineProfileTop = 32;
inline constexpr int kHudLineProfileBottom = 46;

}  // namespace qlor
