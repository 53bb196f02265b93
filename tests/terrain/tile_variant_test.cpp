#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "terrain/tile_drawing.h"

namespace qlor::terrain {
namespace {

using variant_tests::ReachesDecal;
using variant_tests::ReachesShadowMap;

/// A square tile in the x-z plane, from `lo` to `hi` metres, at height `y`.
std::array<float4, 4> Tile(float lo, float hi, float y = 0) {
    return {float4(lo, y, lo, 1), float4(hi, y, lo, 1), float4(lo, y, hi, 1), float4(hi, y, hi, 1)};
}

/// A decal of `size` metres centred at x = z = `centre`, its local x along x and y along z.
float4x4 Decal(float centre, float size) {
    float4x4 m(0);
    m[0][0] = 1 / size;
    m[2][1] = 1 / size;
    m[1][2] = 1 / 8000.0f;
    m[3] = float4(-centre / size, -centre / size, 0, 1);
    return m;
}

/// A shadow map looking down: x and z of 0 to 100 m map to 0 to 1, depth grows upward from y = -1000 m.
float4x4 MapFromAbove() {
    float4x4 m(0);
    m[0][0] = 0.01f;
    m[2][1] = 0.01f;
    m[1][2] = 1e-4f;
    m[3] = float4(0, 0, 0.1f, 1);
    return m;
}

TEST(TileVariantTest, ATileTakesTheDecalWhereItsFootprintOverlapsTheUnitSquare) {
    struct Case {
        const char* what;
        std::array<float4, 4> tile;
        bool expected;
    };
    const float4x4 decal = Decal(0, 100);
    for (const Case& c : {Case{"inside", Tile(-10, 10), true}, Case{"straddling an edge", Tile(40, 400), true},
                          Case{"round the whole decal", Tile(-1000, 1000), true}, Case{"outside", Tile(60, 400), false},
                          Case{"outside below", Tile(-400, -51), false}}) {
        EXPECT_EQ(ReachesDecal(c.tile, std::vector{decal}), c.expected) << c.what;
    }
}

TEST(TileVariantTest, TheTwoDecalsPoolTheirPointsAndNoDecalGivesNoBit) {
    // Under the floodlights' decal only: the runway's decal alone would leave it plain.
    const std::array<float4, 4> pools = Tile(1000, 1010);
    EXPECT_FALSE(ReachesDecal(pools, std::vector{Decal(0, 100)}));
    EXPECT_TRUE(ReachesDecal(pools, std::vector{Decal(0, 100), Decal(1000, 100)}));
    // Beyond one side of the square under one matrix and beyond the other under the second: one rectangle.
    EXPECT_TRUE(ReachesDecal(Tile(500, 510), std::vector{Decal(0, 100), Decal(1000, 100)}));
    EXPECT_FALSE(ReachesDecal(Tile(-10, 10), std::vector<float4x4>{}));
}

TEST(TileVariantTest, ATileTakesTheShadowWhereItsGroundMayReachIntoTheMapInFrontOfIt) {
    struct Case {
        const char* what;
        std::array<float4, 4> tile;
        bool expected;
    };
    const float4x4 map = MapFromAbove();
    for (const Case& c : {Case{"inside", Tile(10, 20), true}, Case{"straddling an edge", Tile(-50, 50), true},
                          Case{"round the whole map", Tile(-1000, 1000), true}, Case{"outside", Tile(150, 300), false},
                          // Depth is 0.1 + y / 10000: wholly behind the map, even 4000 m higher up.
                          Case{"behind", Tile(10, 20, -6000), false},
                          // Behind the map where it lies, but its ground may rise 4000 m into it.
                          Case{"lifted into it", Tile(10, 20, -3000), true}}) {
        EXPECT_EQ(ReachesShadowMap(c.tile, float4x4(1), map), c.expected) << c.what;
    }
}

TEST(TileVariantTest, TheShadowShiftsComeAfterTheTileTransform) {
    // The tile frame turned a quarter round x: its z is the map's downward y. Shifted along the tile frame's y, the
    // corners stay outside the map; along the scene's y after the transform, they rise into it.
    const float4x4 quarter = ComposeMatrix(float3(0), AngleAxis(90, float3(1, 0, 0)));
    const std::array<float4, 4> tile = {float4(10, 0, 3000, 1), float4(20, 0, 3000, 1), float4(10, 10, 3000, 1),
                                        float4(20, 10, 3000, 1)};
    const float3 scene = float3(quarter * tile[0]);
    ASSERT_LT(scene.y, -2000) << "the test's turn";
    EXPECT_FALSE(ReachesShadowMap(tile, float4x4(1), MapFromAbove() * quarter));
    EXPECT_TRUE(ReachesShadowMap(tile, quarter, MapFromAbove()));
}

}  // namespace
}  // namespace qlor::terrain
