/*
 * Turns positions into tile keys and steps from one key to its neighbour. On the curved world a
 * position is projected to the ellipsoid, scaled back to a cube direction, given a face and face
 * coordinates, and cut into a column and row; the flat world divides by its plane's size instead.
 * Steps over a cube edge go through a table that must agree with the axes used by cubeCoordinates
 * and projectToCubeface.
 */
#include "terrain/tile_addressing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"

namespace qlor::terrain {
namespace {

/// Below this height the level stops growing.
constexpr float kLowestLevelHeight = 5000;
constexpr float kLevelScale = 100;

// `max` is the last index on the level, so the reversed rules mirror: on level 2 it is 3, and
// column 1 becomes 2.
int ApplyRule(EdgeRule rule, int column, int row, int max) {
    switch (rule) {
        case EdgeRule::Zero: return 0;
        case EdgeRule::Max: return max;
        case EdgeRule::Column: return column;
        case EdgeRule::ReversedColumn: return max - column;
        case EdgeRule::Row: return row;
        case EdgeRule::ReversedRow: return max - row;
    }
    return 0;
}

Tile NoNeighbor(const Tile& tile) { return {-1, tile.level, -1, -1, Tile::kLeaf}; }

/// Columns grow with u from -1 and rows shrink with v from +1; u = 1 or v = -1 exactly falls in the last tile.
int ColumnAt(double u, int tiles) { return std::min(tiles - 1, ToInt((u * 0.5 + 0.5) * tiles)); }
int RowAt(double v, int tiles) { return std::min(tiles - 1, ToInt((1 - (v * 0.5 + 0.5)) * tiles)); }

Tile FlatTileAt(const Geoid& geoid, const double3& position, int level) {
    // On the plane y is already the height, so nothing needs projecting.
    if (level < 0) level = AutomaticLevel(position.y);
    const int tiles = 1 << level;
    const double2 uv = double2(position.x, position.z) / geoid.mercatorSize;
    // Beyond the plane the tile at its edge serves, so that no key leaves the quadtree.
    const int column = std::max(0, ColumnAt(uv.x, tiles)), row = std::max(0, RowAt(uv.y, tiles));
    return {kMercatorSide, level, column, row, Tile::kLeaf};
}

}  // namespace

using enum EdgeRule;

// Six entries for each direction, in side order; getNeighbor's index depends on this layout. Right
// from side 2 is entry 1 x 6 + 2 = 8: on level 2, column 3, row 1 leads to side 1, column 3 - 1 =
// 2, row 0.
const CrossingRule kCrossingRules[kDirections * kCubeSides] = {
    // Up, over the top edge.
    {2, Zero, Column},
    {2, Max, ReversedColumn},
    {5, ReversedColumn, Zero},
    {4, Column, Max},
    {2, Column, Max},
    {2, ReversedColumn, Zero},
    // Right.
    {4, Zero, Row},
    {5, Zero, Row},
    {1, ReversedRow, Zero},
    {1, Row, Max},
    {1, Zero, Row},
    {0, Zero, Row},
    // Down, over the bottom edge.
    {3, Zero, ReversedColumn},
    {3, Max, Column},
    {4, Column, Zero},
    {5, ReversedColumn, Max},
    {3, Column, Zero},
    {3, ReversedColumn, Max},
    // Left.
    {5, Max, Row},
    {4, Max, Row},
    {0, Row, Zero},
    {0, ReversedRow, Max},
    {0, Max, Row},
    {1, Max, Row},
};

double3 cubeCoordinates(int side, const double2& uv) {
    const double u = uv.x, v = uv.y;
    switch (side) {
        case 0: return {1, v, u};
        case 1: return {-1, v, -u};
        case 2: return {-u, 1, -v};
        case 3: return {-u, -1, v};
        case 4: return {-u, v, 1};
        case 5: return {u, v, -1};
        default: throw ArgumentError("No cube side {0}", side);
    }
}

int CubeFaceForVector(const double3& v) {
    const double x = v.x, y = v.y, z = v.z;
    // Holds when x is at least the magnitude of both y and z. The tests run in side order, which
    // settles ties: (1, 1, 0) is side 0, not 2. Each test reads all three components, so one that
    // is not a number fails them all and reaches the throw.
    if (x >= -y && x >= y && x >= z && x >= -z) return 0;
    if (x <= y && x <= -y && x <= z && x <= -z) return 1;
    if (y >= -x && y >= x && y >= z && y >= -z) return 2;
    if (y <= -x && y <= x && y <= z && y <= -z) return 3;
    if (z >= -y && z >= y && z >= x && z >= -x) return 4;
    if (z <= -y && z <= y && z <= x && z <= -x) return 5;
    throw ArgumentError("No cube face for ({0}, {1}, {2})", x, y, z);
}

double2 projectToCubeface(const double3& v, int& side) {
    side = CubeFaceForVector(v);
    const double x = v.x, y = v.y, z = v.z;
    switch (side) {
        case 0: return {z / x, y / x};
        case 1: return {z / x, -y / x};
        case 2: return {-x / y, -z / y};
        case 3: return {x / y, -z / y};
        case 4: return {-x / z, y / z};
        default: return {-x / z, -y / z};
    }
}

TileBounds FaceBounds(const Tile& tile) {
    const double n = double(1u << tile.level);
    // On level 1, column 1 and row 0 give left 0, right 1, top 1, bottom 0. A tile's right edge is
    // computed just as the next column's left edge, so shared edges are equal.
    return {.left = 2 * tile.column / n - 1,
            .right = 2 * (tile.column + 1) / n - 1,
            .top = 2 * (n - tile.row) / n - 1,
            .bottom = 2 * (n - tile.row - 1) / n - 1};
}

int AutomaticLevel(double heightMeters) {
    float height = float(heightMeters);
    // Written as a negated comparison so that a height that is not a number also takes the lowest
    // height.
    if (!(height >= kLowestLevelHeight)) height = kLowestLevelHeight;
    // At 20000 m the fourth root is about 11.89, and 100 / 11.89 = 8.41 gives level 8.
    return int(kLevelScale / std::pow(height, 0.25f));
}

Tile GetTileAt(const Geoid& geoid, bool flat, const double3& fixedPosition, int level) {
    if (flat) return FlatTileAt(geoid, fixedPosition, level);
    const double3 surface = geoid.ProjectToSurface(fixedPosition);
    if (level < 0) level = AutomaticLevel(glm::distance(surface, fixedPosition));
    int side;
    // A surface point is normalize(c * dims) * dims, so dividing by the dimensions twice leaves
    // the cube point c up to a positive scale, which the projection ignores.
    const double2 uv = projectToCubeface(surface / geoid.dimensions / geoid.dimensions, side);
    const int tiles = 1 << level;
    return {side, level, ColumnAt(uv.x, tiles), RowAt(uv.y, tiles), Tile::kLeaf};
}

Tile getNeighbor(const Tile& tile, int direction) {
    static constexpr int2 kSteps[kDirections] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    if (direction < 0 || direction >= kDirections) return NoNeighbor(tile);
    const int max = (1 << tile.level) - 1;
    const int column = tile.column + kSteps[direction].x, row = tile.row + kSteps[direction].y;
    if (column >= 0 && column <= max && row >= 0 && row <= max) {
        return {tile.side, tile.level, column, row, Tile::kLeaf};
    }
    // Checked only after the step within the side, so tiles of the flat world still find
    // neighbours inside their plane.
    if (tile.side < 0 || tile.side >= kCubeSides) return NoNeighbor(tile);
    const CrossingRule& rule = kCrossingRules[direction * kCubeSides + tile.side];
    return {rule.side, tile.level, ApplyRule(rule.column, tile.column, tile.row, max),
            ApplyRule(rule.row, tile.column, tile.row, max), Tile::kLeaf};
}

}  // namespace qlor::terrain
