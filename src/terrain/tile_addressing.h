#pragma once

#include "foundation/geodesy/geoid.h"
#include "terrain/tile.h"

/// Where tiles lie on the planet, and which tile lies where.
///
/// The planet-fixed frame is the geoid's: metres from the centre, +y to the north pole, +z to latitude 0 at longitude
/// 0, +x to latitude 0 at 90° west. All of this is double precision.
///
/// The ellipsoid is mapped from the six faces of a cube. A point of a face has face coordinates (u, v), both in
/// [-1, 1]; a cube point c stands for the unit vector n = normalize(c ⊙ dims) and the surface point n ⊙ dims, with
/// dims = `Geoid::dimensions` = (a, b, a) and ⊙ the product by components. The unit vectors lie on the sphere that
/// the ellipsoid is scaled from, not on the unit sphere round the centre.
///
/// The flat world is one square plane, side 6, spanning x and z from -`mercatorSize` to +`mercatorSize`, with row 0
/// at z = +`mercatorSize` and the height on y.
namespace qlor::terrain {

/// The cube point (on the face, components in [-1, 1]) of face coordinates `uv` on cube side `side`. A side outside 0
/// to 5 is an `ArgumentError`.
double3 cubeCoordinates(int side, const double2& uv);

/// The cube side whose face `v` points through; ties go to the lower side, and the zero vector lies on side 0. A
/// component that is not a number is an `ArgumentError`.
int CubeFaceForVector(const double3& v);

/// The face coordinates of `v` on the side it points through, which goes to `side`. The inverse of `cubeCoordinates`,
/// unchanged by positive scaling.
double2 projectToCubeface(const double3& v, int& side);

/// Face coordinates of the tile's edges: left and right in u, top and bottom in v (top > bottom).
struct TileBounds {
    double left, right, top, bottom;
};
TileBounds FaceBounds(const Tile& tile);

/// The unit vector of a cube point, and the surface point of a unit vector, on `dims` = (a, b, a).
inline double3 UnitVectorOf(const double3& cubePoint, const double3& dims) { return glm::normalize(cubePoint * dims); }

/// The level of the seed tile at `heightMeters` above the surface: 100 / h^0.25, with h no lower than 5000 m, in single
/// precision and truncated; 11 on the ground, 10 up to 10000 m, 0 beyond 100000 km.
int AutomaticLevel(double heightMeters);

/// The tile at a planet-fixed position (metres) on `level`, or on the automatic level for the height above the
/// surface when `level` is negative. On the flat world the key is clamped to the plane; on the curved world the
/// position is first projected to the ellipsoid. A leaf.
Tile GetTileAt(const Geoid& geoid, bool flat, const double3& fixedPosition, int level);

/// The same-level neighbour in `direction` (see `kDirections`) as a leaf, across a cube edge if need be, sharing the
/// whole crossed edge. Off the flat plane, or in a direction outside 0 to 3, it is the no-neighbour key: side -1, the
/// tile's level, column and row -1, which is not `Tile::nullTile`.
Tile getNeighbor(const Tile& tile, int direction);

/// The neighbour tables, indexed by direction x 6 + side: the side the step lands on, and how the neighbour's column
/// and row follow from the leaving tile's own.
enum class EdgeRule : std::uint8_t { Zero, Max, Column, ReversedColumn, Row, ReversedRow };
struct CrossingRule {
    int side;
    EdgeRule column, row;
};
extern const CrossingRule kCrossingRules[kDirections * kCubeSides];

}  // namespace qlor::terrain
