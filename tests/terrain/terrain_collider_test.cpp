#include "terrain/terrain_collider.h"

#include "engine/render/resources/texture.h"
#include "support/expect.h"
#include "terrain/tile_addressing.h"

namespace qlor::terrain {
namespace {

const Geoid& kEarth = Geoid::WGS84;

/// The tile's centre on the ellipsoid, as the origin of its collider.
double3 CentreOf(const Tile& tile) {
    const TileBounds b = FaceBounds(tile);
    return UnitVectorOf(cubeCoordinates(tile.side, {(b.left + b.right) / 2, (b.top + b.bottom) / 2}),
                        kEarth.dimensions) *
           kEarth.dimensions;
}

/// A 512-texel elevation texture whose 16-bit height grows by `step` units of 0.15625 m per column.
std::shared_ptr<Texture> RampTexture(int step) {
    constexpr int kSize = 512;
    std::vector<std::uint8_t> texels(std::size_t(kSize * kSize * 4), 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int value = x * step;
            std::uint8_t* texel = &texels[std::size_t((y * kSize + x) * 4)];
            texel[0] = std::uint8_t(value >> 8);
            texel[1] = std::uint8_t(value & 255);
        }
    }
    return std::make_shared<Texture>(kSize, kSize, std::move(texels), TextureOptions{.format = TextureFormat::Rgba8});
}

TEST(TerrainCollider, TrianglesFanRoundEachBlockAndFaceUp) {
    const CollisionMesh mesh;
    const auto indices = mesh.Indices();
    ASSERT_EQ(indices.size(), 216u);
    const std::uint32_t firstFan[] = {8, 15, 14, 8, 14, 7, 8, 7, 0, 8, 0, 1, 8, 1, 2, 8, 2, 9, 8, 9, 16, 8, 16, 15};
    EXPECT_TRUE(std::equal(std::begin(firstFan), std::end(firstFan), indices.begin()));
    EXPECT_EQ(indices[8 * 3 * 8], 40u);  // the centre of the last block
    EXPECT_EQ(mesh.GridCoordinates()[0], float2(-0.25f, -0.25f));
    EXPECT_EQ(mesh.GridCoordinates()[48], float2(1.25f, 1.25f));

    // The wheels and the radar altimeter meet only front faces.
    for (int side = 0; side < kCubeSides; ++side) {
        const Tile tile(side, 12, 1000 + side, 2000 - side);
        CollisionMesh placed;
        placed.Update(kEarth.dimensions, tile, CentreOf(tile), nullptr, Tile::nullTile);
        const float3 up = float3(glm::normalize(CentreOf(tile)));
        const auto v = placed.Vertices();
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const float3 normal = glm::cross(v[indices[i + 1]] - v[indices[i]], v[indices[i + 2]] - v[indices[i]]);
            ASSERT_GT(glm::dot(glm::normalize(normal), up), 0.99f) << "side " << side << " triangle " << i / 3;
        }
    }
}

TEST(TerrainCollider, WithoutElevationLiesOnTheEllipsoid) {
    const float2 controlGrid[kTilePoints] = {{0, 0},    {1, 0},    {1, 1},    {0, 1},      {0.5f, 0},
                                             {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}};
    for (const Tile& tile : {Tile(0, 12, 2382, 914), Tile(3, 13, 100, 8000), Tile(5, 4, 3, 9)}) {
        const double3 origin = CentreOf(tile);
        CollisionMesh mesh;
        mesh.Update(kEarth.dimensions, tile, origin, nullptr, Tile::nullTile);
        for (int point = 0; point < kTilePoints; ++point) {
            const float3 vertex = mesh.displaceVertex(tile.side, nullptr, {0, 0, 1, 1}, controlGrid[point]);
            EXPECT_EQ(vertex, mesh.ControlPoints().positions[point]) << tile.ToString() << " " << point;
        }
        const double tolerance = tile.level >= 12 ? 0.07 : 2;
        const auto grid = mesh.GridCoordinates();
        for (int k = 0; k < CollisionMesh::colliderVertexCount; ++k) {
            const bool inside =
                glm::all(glm::greaterThanEqual(grid[k], float2(0))) && glm::all(glm::lessThanEqual(grid[k], float2(1)));
            if (!inside) continue;
            EXPECT_NEAR(kEarth.Altitude(double3(mesh.Vertices()[k]) + origin), 0, tolerance)
                << tile.ToString() << " " << k;
        }
        // The outer ring lies a quarter of the tile beyond the edges.
        const double edge = glm::distance(double3(mesh.Vertices()[8]), double3(mesh.Vertices()[12]));
        EXPECT_NEAR(glm::distance(double3(mesh.Vertices()[7]), double3(mesh.Vertices()[8])), edge / 4, edge / 100);
    }
}

TEST(TerrainCollider, RaisesTheGridByTheDecodedElevation) {
    // Level 12 takes the whole texture; its level-13 child at the top right the right half of the upper half.
    // 100 units of 0.15625 m per column: the height at texel column p is 15.625 p m, which the spline keeps.
    const std::shared_ptr<Texture> ramp = RampTexture(100);
    const Tile parent(0, 12, 2382, 914);
    struct Case {
        Tile tile;
        float2 grid;
        float parentFraction;  ///< of the way across the parent, from its left edge
    };
    const Case cases[] = {{parent, {0.5f, 0.5f}, 0.5f},
                          {parent, {0.25f, 0.75f}, 0.25f},
                          {parent.child(1), {0.5f, 0.5f}, 0.75f},
                          {parent.child(2), {0, 1}, 0}};
    for (const Case& c : cases) {
        const double3 origin = CentreOf(c.tile);
        CollisionMesh mesh;
        mesh.Update(kEarth.dimensions, c.tile, origin, ramp.get(), parent);
        const float4 offsetScale(-float(parent.column) / 4096, float(parent.row + 1) / 4096 - 1, 4096, 4096);
        const float3 vertex = mesh.displaceVertex(c.tile.side, ramp.get(), offsetScale, c.grid);
        const float texel = (c.parentFraction * 0.9375f + 0.03125f) * 512 - 0.5f;
        EXPECT_NEAR(kEarth.Altitude(double3(vertex) + origin), 15.625 * texel, 0.1)
            << c.tile.ToString() << " " << c.parentFraction;
    }
}

TEST(TerrainCollider, SamplesAFlatTextureFlatEverywhere) {
    // R 17, G 64, A 0: 690 m, as at a runway; the spline of a constant is that constant, even beyond the edges.
    std::vector<std::uint8_t> texels(std::size_t(32 * 32 * 4), 0);
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = 17;
        texels[i + 1] = 64;
    }
    const Texture flat(32, 32, std::move(texels), {.format = TextureFormat::Rgba8});
    for (const float2 uv : {float2(0.5f), float2(0.01f, 0.99f), float2(-0.2f, 1.2f)}) {
        EXPECT_NEAR(CollisionMesh::SampleElevation(flat, uv), 690, 1e-3) << Format("{0}", uv);
    }
}

}  // namespace
}  // namespace qlor::terrain
