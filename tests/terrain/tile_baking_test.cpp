/*
 * Checks the path of an elevation from metres to a colour texel, through an image, a PNG and an
 * asset bundle, and back to metres from a loaded texture. The encoding and the texel positions are
 * tested alone first, because the bundle test uses both to work out what it expects.
 */
#include "terrain/tile_baking.h"

#include "support/engine_test.h"
#include "terrain/managed_texture.h"
#include "terrain/tile_surface.h"
#include "terrain/tile_texture_database.h"

namespace qlor::terrain {
namespace {

TEST(ElevationToRgba, DecodesToTheMetresItWasMadeFrom) {
    for (const double metres : {-480.0, -123.4, -0.1, 0.0, 10.0, 698.6, 1192.7, 9759.84375, 10239.84375}) {
        const Color32 texel = ElevationToRgba(metres);
        EXPECT_NEAR(RgbaToElevation(texel.r, texel.g, texel.b, texel.a), metres, 0.079) << metres;
        // Alpha carries the sign: 255 below zero and 0 from zero up.
        EXPECT_EQ(texel.a, metres < 0 ? 255 : 0) << metres;
    }
    // A height above the range saturates in red and green and does not wrap round to a low one.
    EXPECT_EQ(ElevationToRgba(20000), (Color32{255, 255, 0, 0}));
}

TEST(TexelFaceCoordinates, TheBorderLiesOutsideTheTile) {
    const Tile tile{0, 1, 1, 0};  // The top right quarter: u 0 to 1, v 0 to 1.
    // A border of 16 on both sides leaves 480 of 512 texels for the tile, numbers 16 to 495. A
    // position is a texel's centre, hence the half texel, and y counts down from the tile's top.
    EXPECT_TRUE(Near(TexelFaceCoordinates(tile, 16, 16, 512, 16), {0.5 / 480, 1 - 0.5 / 480}, 1e-9));
    EXPECT_TRUE(Near(TexelFaceCoordinates(tile, 495, 495, 512, 16), {1 - 0.5 / 480, 0.5 / 480}, 1e-9));
    EXPECT_LT(TexelFaceCoordinates(tile, 0, 0, 512, 16).x, 0);
    EXPECT_TRUE(Near(TexelFaceCoordinates(tile, 0, 0, 256, 0), {0.5 / 256, 1 - 0.5 / 256}, 1e-9));
}

using BakedBundleTest = EngineTest;

TEST_F(BakedBundleTest, AnElevationTexelReadBackGivesItsMetres) {
    const Tile tile{2, 3, 5, 6};
    // The slope differs along u and v, so swapped or flipped axes would show up as wrong heights.
    // Over this tile u runs from 0.25 to 0.5 and v from -0.5 to -0.75, giving 750 to 925 m.
    const auto metresAt = [](const double2& uv) { return 500 + 400 * uv.x - 300 * uv.y; };
    const Image elevation = SampleTile(tile, kElevationTextureSize, int(elevationBorder),
                                       [&](const double2& uv) { return ElevationToRgba(metresAt(uv)); });
    const TemporaryFolder folder;
    AssetBundle::Save(folder / "terrain_test.obb", {{TileAssetName(tile, true), EncodePng(elevation)}});

    const auto database = TileTextureDatabase::Create("terrain/curved", folder.Get());
    RunFrames(1);
    Tile found;
    bool best = false;
    const auto texture = database->GetTextureForTile(TileTextureType::ELEVATION, tile, found, best, true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Format(), TextureFormat::Rgba8);
    EXPECT_EQ(texture->MipCount(), 1);
    for (const auto& [x, y] : {std::pair{16, 16}, {200, 300}, {495, 495}, {0, 511}}) {
        // With 512 rows, image row 16 is read from texture row 495.
        const Color32 texel = texture->PixelAt(x, kElevationTextureSize - 1 - y);  // Texture row 0 is the bottom.
        EXPECT_NEAR(RgbaToElevation(texel.r, texel.g, texel.b, texel.a),
                    metresAt(TexelFaceCoordinates(tile, x, y, kElevationTextureSize, int(elevationBorder))), 0.079)
            << x << "," << y;
    }
}

}  // namespace
}  // namespace qlor::terrain
