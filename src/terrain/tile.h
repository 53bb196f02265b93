#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/math.h"

namespace qlor::terrain {

/// Levels of every side's quadtree: on level L a side has 2^L columns and 2^L rows.
inline constexpr int kLevels = 24;
/// Cube faces 0 to 5; the flat world is one more side.
inline constexpr int kCubeSides = 6;
inline constexpr int kMercatorSide = 6;
inline constexpr int kSides = 7;

/// The key of one tile of the planet's surface: a side (a cube face, or the flat world's plane), a level of its
/// quadtree, and a column and row on that level. Row 0 is the top row, at face coordinate v = +1; columns grow with u.
///
/// A small value, copied and compared field by field. `flags` is the tree's mark (leaf or interior) and takes no part
/// in equality or the hash.
struct Tile {
    static constexpr int kLeaf = 0;
    static constexpr int kInterior = 1;

    int side = -1;  ///< 0 to 5 a cube face, 6 the flat world, -1 no tile.
    int level = -1;
    int column = -1;
    int row = -1;
    int flags = -1;

    /// No tile at all: the parent of a level-0 tile, the lookup that found nothing.
    static const Tile nullTile;

    constexpr Tile() = default;
    constexpr Tile(int side, int level, int column, int row, int flags = kLeaf)
        : side(side), level(level), column(column), row(row), flags(flags) {}

    constexpr bool operator==(const Tile& other) const {
        return side == other.side && level == other.level && column == other.column && row == other.row;
    }
    constexpr bool IsLeaf() const { return flags == kLeaf; }

    /// side x 15485857 + level x 65521 + row x 251 + column, wrapping: the same value in every build and on every
    /// machine, which the texture database's tables may rely on.
    constexpr std::uint32_t Hash() const {
        return std::uint32_t(side) * 15485857u + std::uint32_t(level) * 65521u + std::uint32_t(row) * 251u +
               std::uint32_t(column);
    }

    /// "Tile {side=0 level=11 col=1191 row=457 flags=0}"
    std::string ToString() const;

    /// The tile one level up, marked interior; `nullTile` above level 0.
    constexpr Tile parent() const {
        if (level <= 0) return nullTile;
        return {side, level - 1, column >> 1, row >> 1, kInterior};
    }
    /// Child 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, as leaves.
    constexpr Tile child(int index) const {
        return {side, level + 1, column * 2 + (index & 1), row * 2 + (index >> 1), kLeaf};
    }

    /// The tile's edge as a fraction of its side's edge: 1 / 2^level.
    float size() const { return 1.0f / float(1u << level); }
    /// The top-left corner as a fraction of the side, from its left and top edges.
    float2 offset() const { return float2(float(column), float(row)) * size(); }
};

inline constexpr Tile Tile::nullTile{-1, -1, -1, -1, -1};

/// The steps to a same-level neighbour, which are also the numbers of a tile's edges: 0 up (row - 1, over the top
/// edge), 1 right (column + 1), 2 down (row + 1), 3 left (column - 1).
inline constexpr int kDirections = 4;

}  // namespace qlor::terrain

template <>
struct std::hash<qlor::terrain::Tile> {
    std::size_t operator()(const qlor::terrain::Tile& tile) const { return tile.Hash(); }
};
