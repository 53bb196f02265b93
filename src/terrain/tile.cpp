/*
 * Writes a tile's five fields as text; doubled braces print single ones.
 */
#include "terrain/tile.h"

#include <fmt/format.h>

namespace qlor::terrain {

std::string Tile::ToString() const {
    return fmt::format("Tile {{side={0} level={1} col={2} row={3} flags={4}}}", side, level, column, row, flags);
}

}  // namespace qlor::terrain
