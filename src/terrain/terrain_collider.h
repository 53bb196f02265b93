#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/math.h"
#include "terrain/tile.h"
#include "terrain/tile_surface.h"

namespace qlor {
class Texture;
}

/// The ground the wheels roll on. The drawn terrain is far too fine and too far-reaching for the physics, so the
/// collision surface is one small mesh under the eye: one tile of the quadtree, with a quarter of a tile beyond each
/// edge, shaped like the ellipsoid and raised by the tile's elevation texture (or that of its nearest ancestor that is
/// loaded). Its 7 x 7 grid is the same interpolation of the tile's nine control points that the terrain shaders use,
/// and its elevation the same decode, so the wheels meet the ground that is drawn. On the flat world the grid is a
/// level square over the tile of the plane and a quarter beyond.
///
/// Units and axes: metres in the planet-fixed frame's axes, relative to the origin given with the tile (double
/// precision there, single precision in the mesh).
namespace qlor::terrain {

class CollisionMesh {
public:
    /// Cells across the tile; the grid adds one beyond each edge.
    static constexpr int colliderSize = 4;
    static constexpr int kGridSide = colliderSize + 3;
    static constexpr int colliderVertexCount = kGridSide * kGridSide;
    /// 3 x 3 blocks of 2 x 2 cells, eight triangles each.
    static constexpr int kIndexCount = 216;

    /// Fills the grid coordinates and the fixed triangle list; every vertex starts at the origin.
    CollisionMesh();

    /// Recomputes the 49 vertices for `tile` (a cube side; any other is an `ArgumentError`, raised before anything
    /// changes) relative to `origin`, on the ellipsoid `dims` = (a, b, a), raised by `elevation` (may be null: the
    /// bare ellipsoid), which is the texture of `elevationTile`, the tile itself or an ancestor.
    void Update(const double3& dims, const Tile& tile, const double3& origin, const Texture* elevation,
                const Tile& elevationTile);

    /// Lays the grid level at `height` metres on the flat world's plane of half-side `mercatorSize`, over `tile` (the
    /// plane's side; any other is an `ArgumentError`, raised before anything changes), relative to `origin`.
    void UpdateLevel(double mercatorSize, const Tile& tile, const double3& origin, double height);

    /// One grid point (x along the columns, y down the rows, 0 to 1 over the tile) from the current control points.
    float3 displaceVertex(int cubeface, const Texture* elevation, const float4& elevationOffsetScale,
                          const float2& grid) const;

    /// Metres at texture coordinate `uv` (v = 0 the first row of texels): the cubic B-spline of the decoded texels,
    /// addressing clamped to the edges. Allocates nothing.
    static float SampleElevation(const Texture& elevation, const float2& uv);

    std::span<const float3> Vertices() const { return mColliderVertices; }
    std::span<const std::uint32_t> Indices() const { return mIndices; }
    const std::array<float2, colliderVertexCount>& GridCoordinates() const { return mColliderUv; }
    const TileControlPoints& ControlPoints() const { return mControl; }

private:
    float3 mDims{0};
    std::array<float2, colliderVertexCount> mColliderUv{};
    std::array<float3, colliderVertexCount> mColliderVertices{};
    std::array<std::uint32_t, kIndexCount> mIndices{};
    TileControlPoints mControl{};
};

/// Face coordinates (u, v) of the ellipsoid's normal `n` on cube side `side`: the inverse of the cube-face mapping.
float2 FaceCoordinatesOfNormal(int side, const float3& n);

}  // namespace qlor::terrain
