/*
 * Checks the arithmetic that turns positions into tile keys and steps between them, on the cube
 * around the planet and on the flat plane. The first tests pin the key itself, its hash, parent
 * and children, because the later ones compare keys and rely on the flags being left out of the
 * comparison. The next ones go from a vector to a cube face and face coordinates, then from a
 * position and height to a level, column and row. The neighbour tests come last and walk the cube
 * exhaustively at its coarse levels, using face corners as an independent check. Apart from the
 * last test, which needs an engine scene, they work on plain values.
 */
#include "terrain/tile_addressing.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/error.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"
#include "support/expect.h"
#include "terrain/qlor_terrain.h"
#include "terrain/tile_printing.h"

namespace qlor::terrain {
namespace {

const Geoid& kEarth = Geoid::WGS84;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// The cube points of the two ends of a tile's edge in `direction`.
std::set<std::array<double, 3>> EdgeEnds(const Tile& tile, int direction) {
    // The corners run top left, top right, bottom right, bottom left, so direction d joins corner
    // d to corner d + 1: 0 is the top edge, 1 the right, 2 the bottom and 3 the left. The modulo
    // closes the left edge from corner 3 back to corner 0.
    const TileBounds b = FaceBounds(tile);
    const double2 corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
    std::set<std::array<double, 3>> ends;
    for (const double2& corner : {corners[direction], corners[(direction + 1) % 4]}) {
        const double3 p = cubeCoordinates(tile.side, corner);
        // A set forgets which end came first, since two faces may run along a shared edge in
        // opposite senses. Its comparison also takes -0.0 and 0.0 as equal, so the sign of a zero
        // does not matter.
        ends.insert({p.x, p.y, p.z});
    }
    return ends;
}

TEST(TileKey, ComparesAndHashesWithoutItsFlags) {
    EXPECT_EQ(Tile(3, 5, 9, 4, 0), Tile(3, 5, 9, 4, 1));
    EXPECT_EQ(Tile(3, 5, 9, 4, 0).Hash(), Tile(3, 5, 9, 4, 1).Hash());
    EXPECT_NE(Tile(3, 5, 9, 4), Tile(3, 5, 4, 9));
    // Swapping column and row must change the hash, so the two carry different weights.
    EXPECT_NE(Tile(3, 5, 9, 4).Hash(), Tile(3, 5, 4, 9).Hash());
    // The negated sum of the weights, -(15485857 + 65521 + 252), which is what four fields of -1
    // give.
    EXPECT_EQ(std::int32_t(Tile::nullTile.Hash()), -15551630);
    // The largest column and row of level 23, 2^23 - 1, push the sum to 2208351089. That is past
    // the signed 32-bit range, so the hash has to wrap as an unsigned number.
    EXPECT_EQ(Tile(6, 23, 8388607, 8388607).Hash(), 6u * 15485857u + 23u * 65521u + 8388607u * 252u);
    EXPECT_EQ(Tile(0, 11, 1191, 457).ToString(), "Tile {side=0 level=11 col=1191 row=457 flags=0}");
}

TEST(TileKey, FindsItsParentAndChildren) {
    // A level-0 tile has nothing above it, and the null tile is its own parent, so a walk upward
    // can stop at null without a special case.
    EXPECT_EQ(Tile(0, 0, 0, 0).parent(), Tile::nullTile);
    EXPECT_EQ(Tile::nullTile.parent(), Tile::nullTile);
    // Column and row halve rounding down: 9 and 4 at level 5 become 4 and 2 at level 4. Equality
    // ignores the flags, so the interior flag needs its own check.
    const Tile parent = Tile(3, 5, 9, 4, 0).parent();
    EXPECT_EQ(parent, Tile(3, 4, 4, 2));
    EXPECT_EQ(parent.flags, Tile::kInterior);
    EXPECT_FLOAT_EQ(Tile(3, 5, 9, 4).size(), 1.0f / 32);
    EXPECT_EQ(Tile(3, 5, 9, 4).offset(), float2(9, 4) / 32.0f);
}

TEST(TileKey, ChildrenTileTheirParentExactly) {
    for (const Tile& parent : {Tile(0, 0, 0, 0), Tile(2, 3, 5, 1), Tile(5, 11, 1191, 457)}) {
        const TileBounds whole = FaceBounds(parent);
        // Containment alone would allow gaps, so the areas of the four children are also summed
        // and compared with the parent's. Face coordinates grow upward while rows grow downward,
        // hence top minus bottom.
        double area = 0;
        for (int index = 0; index < 4; ++index) {
            const Tile child = parent.child(index);
            EXPECT_EQ(child.parent(), parent);
            const TileBounds part = FaceBounds(child);
            EXPECT_GE(part.left, whole.left);
            EXPECT_LE(part.right, whole.right);
            EXPECT_LE(part.top, whole.top);
            EXPECT_GE(part.bottom, whole.bottom);
            area += (part.right - part.left) * (part.top - part.bottom);
        }
        EXPECT_DOUBLE_EQ(area, (whole.right - whole.left) * (whole.top - whole.bottom)) << parent.ToString();
        // The children meet along the parent's middle lines.
        EXPECT_EQ(FaceBounds(parent.child(0)).right, FaceBounds(parent.child(1)).left);
        // Child 1 lies to the right of child 0 and child 2 below it.
        EXPECT_EQ(FaceBounds(parent.child(0)).bottom, FaceBounds(parent.child(2)).top);
    }
}

TEST(CubeFace, ChoosesTheFaceAVectorPointsThrough) {
    // Sides 0 to 5 are +x, -x, +y, -y, +z and -z. Ties go to x before y before z, so {0, 1, 1}
    // lands on side 2 and {1, 0, 1} on side 0, and the zero vector falls to side 0.
    const struct {
        double3 v;
        int side;
    } cases[] = {{{0, 0, 0}, 0}, {{1, 1, 0}, 0},  {{-1, -1, 0}, 1}, {{0, 1, 1}, 2},  {{0, -1, -1}, 3},
                 {{1, 0, 1}, 0}, {{0, 0, -1}, 5}, {{0, 0, 2}, 4},   {{-3, 0, 1}, 1}, {{0.1, -5, 0.2}, 3}};
    for (const auto& [v, side] : cases) EXPECT_EQ(CubeFaceForVector(v), side) << Format("{0}", v);
    // NaN is tried in the first and the last component, because a chain of comparisons could let
    // it slip through in one place and not in another.
    EXPECT_THROW(CubeFaceForVector({kNaN, 0, 0}), ArgumentError);
    EXPECT_THROW(CubeFaceForVector({0, 0, kNaN}), ArgumentError);
    EXPECT_THROW(cubeCoordinates(6, {0, 0}), ArgumentError);
    EXPECT_THROW(cubeCoordinates(-1, {0, 0}), ArgumentError);
}

TEST(CubeFace, ProjectsBackToTheFaceCoordinatesAtAnyScale) {
    for (int side = 0; side < kCubeSides; ++side) {
        // The values stop short of 1 because a point on a face's edge belongs to two faces, and
        // the tie rule may then name the other one.
        for (const double u : {-0.999, -0.5, 0.0, 0.3, 0.999}) {
            for (const double v : {-0.999, -0.25, 0.0, 0.7, 0.999}) {
                // Only the direction of the vector counts, so a point a millimetre out and one at
                // the planet's radius must give the same face coordinates.
                for (const double scale : {1e-3, 1.0, 6378137.0}) {
                    int found = -1;
                    const double2 uv = projectToCubeface(cubeCoordinates(side, {u, v}) * scale, found);
                    EXPECT_EQ(found, side);
                    EXPECT_TRUE(Near(uv, double2(u, v), 1e-12)) << side << ": " << u << ", " << v;
                }
            }
        }
    }
}

TEST(TileAddressing, ChoosesTheLevelByHeight) {
    // Pairs such as 6830 and 6831 stand on either side of a switch between levels. Heights below
    // zero and NaN give the finest automatic level, 11, and infinity gives 0.
    const struct {
        double height;
        int level;
    } cases[] = {{0, 11},     {5000, 11},  {6830, 11}, {6831, 10},
                 {10000, 10}, {10001, 9},  {15241, 9}, {15242, 8},
                 {160000, 5}, {160001, 4}, {1e8, 1},   {1.0001e8, 0},
                 {1e9, 0},    {-200, 11},  {kNaN, 11}, {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& [height, level] : cases) EXPECT_EQ(AutomaticLevel(height), level) << height;
}

TEST(TileAddressing, FindsTheTileUnderAPosition) {
    // The centre of a runway at the cape, on the ground and in the seed's own level.
    const double3 cape = kEarth.GeodeticToEcef(-80.6944, 28.6149);
    // Level -1 asks for the level that the height calls for. Of 2048 columns, 1191 begins at u = 2
    // * 1191 / 2048 - 1, about 0.163, and row 457 has its top at v = 1 - 2 * 457 / 2048, about
    // 0.554.
    EXPECT_EQ(GetTileAt(kEarth, false, cape, -1), Tile(0, 11, 1191, 457));
    EXPECT_EQ(GetTileAt(kEarth, false, kEarth.GeodeticToEcef(-80.6944, 28.6149, 10000), -1).level, 10);
    EXPECT_EQ(GetTileAt(kEarth, false, kEarth.GeodeticToEcef(-80.6944, 28.6149, 10001), -1).level, 9);
    // Tile equality skips the flags, so the leaf mark is compared by itself.
    EXPECT_EQ(GetTileAt(kEarth, false, cape, 11).flags, Tile::kLeaf);

    // The centre of any tile, put on the ellipsoid and raised along its normal, comes back to that tile.
    const Tile tiles[] = {{0, 0, 0, 0},      {1, 3, 7, 0},       {2, 5, 0, 31},
                          {3, 12, 4000, 17}, {4, 20, 524288, 1}, {5, 1, 1, 1}};
    for (const Tile& tile : tiles) {
        const TileBounds b = FaceBounds(tile);
        const double3 unit = UnitVectorOf(cubeCoordinates(tile.side, {(b.left + b.right) / 2, (b.top + b.bottom) / 2}),
                                          kEarth.dimensions);
        for (const double height : {0.0, 3000.0}) {
            const double3 surface = unit * kEarth.dimensions;
            // Gravity points down, so subtracting it raises the point. The sideways drift must
            // stay small: a level-20 tile is no more than about 12 m across, yet the point 3000 m
            // up still has to find it.
            const double3 point = surface - height * kEarth.GravityDirection(surface);
            EXPECT_EQ(GetTileAt(kEarth, false, point, tile.level), tile) << tile.ToString() << " " << height;
        }
    }

    // u = 1 exactly, on the edge that side 0 shares with side 4 and wins, stays in the last column.
    const double3 edge = UnitVectorOf({1, 0, 1}, kEarth.dimensions) * kEarth.dimensions;
    // At level 3, u = 1 scales to column 8, one past the end, and is held at 7. The middle, v = 0,
    // falls on row 4.
    EXPECT_EQ(GetTileAt(kEarth, false, edge, 3), Tile(0, 3, 7, 4));
}

TEST(TileAddressing, KeepsTheFlatWorldsKeysOnItsPlane) {
    // The plane runs from -m to m on both axes, with columns growing along +x and rows along -z.
    // Height is y, and side 6 marks the flat world. Positions at or beyond the rim are held in the
    // outermost tiles, so x = m gives column 2047 and not 2048.
    const double m = kEarth.mercatorSize;
    const struct {
        double3 position;
        Tile tile;
    } cases[] = {
        {{0, -200, 0}, {6, 11, 1024, 1024}},       {{-m, 0, m}, {6, 11, 0, 0}},
        {{m, 0, -m}, {6, 11, 2047, 2047}},         {{-3 * m, 0, 3 * m}, {6, 11, 0, 0}},
        {{5 * m, 0, -5 * m}, {6, 11, 2047, 2047}}, {{0, 1e9, 0}, {6, 0, 0, 0}},
    };
    for (const auto& [position, tile] : cases) {
        EXPECT_EQ(GetTileAt(kEarth, true, position, -1), tile) << Format("{0}", position);
    }
}

TEST(TileNeighbors, StepOverTileAndCubeEdges) {
    // Directions 0 to 3 step up, right, down and left. A direction outside that range gives a tile
    // with side, column and row of -1 that keeps its level.
    const struct {
        Tile from;
        int direction;
        Tile to;
    } cases[] = {
        {{0, 2, 0, 0}, 0, {2, 2, 0, 0}}, {{0, 2, 0, 0}, 3, {5, 2, 3, 0}}, {{2, 1, 1, 0}, 1, {1, 1, 1, 0}},
        {{0, 2, 1, 1}, 0, {0, 2, 1, 0}}, {{0, 2, 1, 1}, 1, {0, 2, 2, 1}}, {{0, 2, 1, 1}, 2, {0, 2, 1, 2}},
        {{0, 2, 1, 1}, 3, {0, 2, 0, 1}}, {{6, 3, 2, 2}, 1, {6, 3, 3, 2}}, {{0, 2, 0, 0}, 4, {-1, 2, -1, -1}},
    };
    for (const auto& [from, direction, to] : cases) {
        const Tile found = getNeighbor(from, direction);
        EXPECT_EQ(found, to) << from.ToString() << " " << direction << ": " << found.ToString();
        EXPECT_EQ(found.flags, Tile::kLeaf);
    }
    // The flat world ends at its edges.
    for (int direction = 0; direction < kDirections; ++direction) {
        // The missing neighbour keeps level 0 and therefore differs from nullTile. Code that looks
        // for the end of the world has to test the side, not compare with the null tile.
        EXPECT_EQ(getNeighbor(Tile(6, 0, 0, 0), direction), Tile(-1, 0, -1, -1)) << direction;
        EXPECT_NE(getNeighbor(Tile(6, 0, 0, 0), direction), Tile::nullTile);
    }
}

TEST(TileNeighbors, ShareTheCrossedEdgeAndStepBack) {
    for (int side = 0; side < kCubeSides; ++side) {
        // Levels 0 to 3 hold 1 + 4 + 16 + 64 = 85 tiles per side, so 510 tiles and 2040 crossings
        // are tried.
        for (int level = 0; level <= 3; ++level) {
            const int n = 1 << level;
            for (int column = 0; column < n; ++column) {
                for (int row = 0; row < n; ++row) {
                    const Tile tile(side, level, column, row);
                    for (int direction = 0; direction < kDirections; ++direction) {
                        const Tile neighbor = getNeighbor(tile, direction);
                        ASSERT_GE(neighbor.side, 0);
                        ASSERT_NE(neighbor, tile);
                        // The way back need not be the opposite direction, because neighbouring
                        // faces can be turned against each other. It is found by trying all four.
                        int back = -1;
                        for (int d = 0; d < kDirections; ++d) {
                            if (getNeighbor(neighbor, d) == tile) back = d;
                        }
                        // This has to stop the test: with back still at -1, EdgeEnds would read
                        // before the start of its corner array.
                        ASSERT_GE(back, 0) << tile.ToString() << " " << direction;
                        EXPECT_EQ(EdgeEnds(tile, direction), EdgeEnds(neighbor, back))
                            << tile.ToString() << " " << direction;
                    }
                }
            }
        }
    }
}

class TerrainTileLookup : public EngineTest {};

TEST_F(TerrainTileLookup, ReadsTheFloatingOriginsPlanet) {
    SceneObject::Create("World").Add<FixedReferenceFrame>();
    // GeodeticPosition takes latitude first, while GeodeticToEcef takes longitude first; this is
    // the same cape as above.
    const double3 cape = GeodeticPosition{28.6149, -80.6944}.fixedPosition();
    // The static call passes no geoid and no flat flag, unlike the free function it is compared
    // with below.
    EXPECT_EQ(QLorTerrain::GetTileAt(cape, -1), Tile(0, 11, 1191, 457));
    EXPECT_EQ(QLorTerrain::GetTileAt(cape, 13), GetTileAt(kEarth, false, cape, 13));
}

}  // namespace
}  // namespace qlor::terrain
