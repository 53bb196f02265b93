#include "terrain/tile_surface.h"

#include "support/expect.h"
#include "terrain/tile_addressing.h"
#include "terrain/tile_mesh_geometry.h"

namespace qlor::terrain {
namespace {

const Geoid& kEarth = Geoid::WGS84;

/// The record of `tile` with no coarser neighbour, relative to the planet's surface under its centre.
TileRenderData Record(const Tile& tile, double3& origin) {
    TileSet set;
    addTile(set, tile, 1);
    TileRenderHooks hooks;
    TileRenderData record;
    const TileBounds b = FaceBounds(tile);
    origin =
        UnitVectorOf(cubeCoordinates(tile.side, {(b.left + b.right) / 2, (b.top + b.bottom) / 2}), kEarth.dimensions) *
        kEarth.dimensions;
    InitializeTileRenderData({kEarth, set, origin, hooks}, tile, {}, false, record);
    return record;
}

TEST(TileSurface, PutsTheGridOnTheEllipsoidAndTheControlPointsWhereTheyAre) {
    const float3 dims(kEarth.dimensions);
    const TileMeshGeometry mesh(16);
    for (const Tile& tile : {Tile(0, 0, 0, 0), Tile(2, 3, 5, 1), Tile(0, 11, 1191, 457)}) {
        double3 origin;
        const TileRenderData record = Record(tile, origin);
        ASSERT_EQ(record.borderFlags, 0);
        const auto control = TileControlPoints::Of(record);
        const float2 controlGrid[kTilePoints] = {{0, 0},    {1, 0},    {1, 1},    {0, 1},      {0.5f, 0},
                                                 {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}};
        for (int point = 0; point < kTilePoints; ++point) {
            EXPECT_EQ(PlaceTileVertex(control, dims, controlGrid[point]), record.position(point)) << point;
        }
        // Single precision holds a unit vector to about 1e-7 of the radius; the bulge's margin takes 0.64 m more.
        for (const float3& grid : mesh.vertices()) {
            const double3 placed = double3(PlaceTileVertex(control, dims, float2(grid))) + origin;
            EXPECT_NEAR(kEarth.Altitude(placed), 0, 1.5) << tile.ToString() << " " << Format("{0}", grid);
            const double3 raised = double3(PlaceTileVertex(control, dims, float2(grid), 1000)) + origin;
            EXPECT_NEAR(glm::distance(raised, placed), 1000, 0.5);
        }
    }
}

TEST(TileSurface, CullingBoxHoldsTheBulgeOfACoarseTile) {
    const float3 dims(kEarth.dimensions);
    const TileMeshGeometry mesh(16);
    const quaternion turn = AngleAxis(17, glm::normalize(float3(1, 2, 3)));
    for (const Tile& tile : {Tile(0, 0, 0, 0), Tile(4, 1, 1, 0), Tile(2, 3, 5, 1), Tile(0, 11, 1191, 457)}) {
        double3 origin;
        const TileRenderData record = Record(tile, origin);
        const float3 translation(10, -20, 30);
        const TileBox box = CullingBox(record, turn, translation, dims);
        for (const float3& grid : mesh.vertices()) {
            const float3 scene = turn * PlaceTileVertex(TileControlPoints::Of(record), dims, float2(grid));
            EXPECT_TRUE(box.Contains(scene + translation)) << tile.ToString() << " " << Format("{0}", grid);
        }
    }
    // The corners alone miss most of a level-0 face: its middle stands 1860 km above them.
    double3 origin;
    const TileRenderData face = Record(Tile(0, 0, 0, 0), origin);
    EXPECT_GT(CullingBox(face, kNoRotation, float3(0), dims).size.x, 1.8e6f);
}

// The renderer takes clockwise triangles as front faces in the left-handed scene: seen from outside the planet, the
// cross product of a triangle's first two edges points up, out of the ground.
TEST(TileSurface, EveryTriangleFacesAwayFromThePlanetOnEveryCubeSide) {
    const float3 dims(kEarth.dimensions);
    const TileMeshGeometry mesh(16);
    for (int side = 0; side < 6; ++side) {
        for (const Tile& tile : {Tile(side, 0, 0, 0), Tile(side, 3, 5, 1), Tile(side, 11, 1191, 457)}) {
            double3 origin;
            const TileRenderData record = Record(tile, origin);
            const auto control = TileControlPoints::Of(record);
            const float3 up = glm::normalize(record.unitVector(kCenterPoint) / dims);
            for (int flags : {0, 5, 15}) {
                const std::vector<int>& triangles = mesh.submesh(flags);
                int backFacing = 0;
                for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                    float3 corner[3];
                    for (int k = 0; k < 3; ++k) {
                        corner[k] = PlaceTileVertex(control, dims, float2(mesh.vertices()[triangles[i + k]]));
                    }
                    if (glm::dot(glm::cross(corner[1] - corner[0], corner[2] - corner[0]), up) <= 0) ++backFacing;
                }
                EXPECT_EQ(backFacing, 0) << tile.ToString() << " flags " << flags;
            }
        }
    }
}

TEST(TileSurface, DecodesElevationTexels) {
    const struct {
        std::uint8_t r, g, b, a;
        float meters;
    } cases[] = {{255, 255, 0, 255, 9759.84375f}, {1, 0, 0, 0, 40},    {0, 1, 0, 0, 0.15625f}, {0, 0, 255, 0, 0},
                 {255, 255, 0, 0, 10239.84375f},  {0, 0, 0, 255, -480}};
    for (const auto& [r, g, b, a, meters] : cases) EXPECT_NEAR(RgbaToElevation(r, g, b, a), meters, 1e-3) << +r;
    EXPECT_EQ(RgbaToElevation(float4(1, 1, 0, 1)), 9759.84375f);
    // Linear: the mean of two texels decodes to the mean of their elevations.
    EXPECT_NEAR(RgbaToElevation(float4(0.5f, 0.25f, 0, 0.5f)),
                (RgbaToElevation(float4(1, 0.5f, 0, 1)) + RgbaToElevation(float4(0))) / 2, 1e-3);
    // The tile's own 480 texels start 16 in.
    EXPECT_TRUE(Near(ElevationTextureCoordinate({-1, -1}, CurvedTextureOffsetScale(Tile(0, 0, 0, 0))),
                     float2(16.0f / 512), 1e-7));
    EXPECT_TRUE(Near(ElevationTextureCoordinate({1, 1}, CurvedTextureOffsetScale(Tile(0, 0, 0, 0))),
                     float2(496.0f / 512), 1e-7));
}

}  // namespace
}  // namespace qlor::terrain
