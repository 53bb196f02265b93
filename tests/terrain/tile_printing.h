#pragma once

#include <algorithm>
#include <ostream>
#include <vector>

#include "terrain/tile.h"

namespace qlor::terrain {

inline void PrintTo(const Tile& tile, std::ostream* out) { *out << tile.ToString(); }

/// The same tiles in a fixed order, for lists built in different orders.
inline std::vector<Tile> Sorted(std::vector<Tile> tiles) {
    std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.Hash() < b.Hash(); });
    return tiles;
}

}  // namespace qlor::terrain
