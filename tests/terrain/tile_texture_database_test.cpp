/*
 * Checks how texture file names become tile addresses and how the database finds a texture for a
 * tile. The fixture writes bundles into a temporary folder, Loaded runs frames until they have
 * been read, and the tests then ask for tiles. A lookup returns a texture and reports through its
 * two output arguments which tile it belongs to and whether a better one is still to come. Its
 * last argument chooses between loading at once and queueing for a later frame, so the order of
 * lookups and frames within a test matters.
 */
#include "terrain/tile_texture_database.h"

#include "engine/render/image.h"
#include "support/engine_test.h"
#include "terrain/tile_printing.h"

namespace qlor::terrain {
namespace {

using Name = TileTextureName;
using Type = TileTextureType;

// A path names the row before the column, while Tile takes the column first: cube/2/5/17/9 is side
// 2, level 5, column 9, row 17. Mercator paths have no side number and get side 6. A path without
// the expected folders is NOT_A_TILE; one with the right shape but a bad number, range or texture
// name is DAMAGED. For example, level 2 has rows 0 to 3, so row 4 is damaged.
TEST(TileTextureName, ReadsBothAddressKindsAndRefusesTheRest) {
    const struct {
        const char* path;
        Name kind;
        Tile tile;
        Type type;
    } cases[] = {
        {"assets/terrain/curved/cube/2/5/17/9/color.png", Name::TILE, {2, 5, 9, 17}, Type::COLOR},
        {"assets/terrain/flat/mercator/3/4/5/elevation.png", Name::TILE, {6, 3, 5, 4}, Type::ELEVATION},
        {"cube/0/0/0/0/color", Name::TILE, {0, 0, 0, 0}, Type::COLOR},
        {"a\\b\\cube\\5\\1\\1\\0\\elevation.tiles.png", Name::TILE, {5, 1, 0, 1}, Type::ELEVATION},
        {"x/cube/0/1/2/3/extra/color.png", Name::NOT_A_TILE},
        {"x/mercator/1/2/color.png", Name::NOT_A_TILE},
        {"x/cube/0/1/2/3/color.png/mercator", Name::NOT_A_TILE},
        {"Cube/0/0/0/0/color.png", Name::NOT_A_TILE},
        {"fonts/B612-Regular.otf", Name::NOT_A_TILE},
        {"cube/0/0/0/0/normal.png", Name::DAMAGED},
        {"cube/0/1/x/0/color.png", Name::DAMAGED},
        {"cube/0/1/+1/0/color.png", Name::DAMAGED},
        {"cube/0/1//0/color.png", Name::DAMAGED},
        {"cube/6/0/0/0/color.png", Name::DAMAGED},
        {"cube/0/2/4/0/color.png", Name::DAMAGED},
        {"cube/0/-1/0/0/color.png", Name::DAMAGED},
        {"cube/0/99999999999/0/0/color.png", Name::DAMAGED},
    };
    for (const auto& c : cases) {
        Tile tile;
        Type type = Type::COLOR;
        EXPECT_EQ(ClassifyTextureFilename(c.path, tile, type), c.kind) << c.path;
        EXPECT_EQ(TileTextureDatabase::decodeTextureFilename(c.path, tile, type), c.kind == Name::TILE) << c.path;
        if (c.kind != Name::TILE) {
            // A refused path still writes the output tile, so a caller that ignores the result is
            // left with nullTile and not with an earlier address.
            EXPECT_EQ(tile, Tile::nullTile) << c.path;
            EXPECT_EQ(tile.flags, -1) << c.path;
            continue;
        }
        EXPECT_EQ(tile, c.tile) << c.path;
        EXPECT_EQ(tile.flags, 0) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
    }
}

/// A folder of bundles: one with the textures of a lookup down to level 8, a damaged file, and files that aren't ours.
struct TileTextureDatabaseTest : EngineTest {
    TileTextureDatabaseTest() {
        // All entries share this one image, so the tests tell textures apart by pointer and by the
        // tile reported, not by their pixels.
        const std::string png = EncodePng(Image(2, 2, {10, 20, 30, 255}));
        AssetBundle::Save(folder / "terrain_a.obb", {
                                                        {"cube/0/0/0/0/color.png", png},
                                                        {"cube/0/5/3/1/color.png", png},
                                                        {"cube/0/8/24/8/color.png", png},
                                                        {"cube/0/12/0/0/elevation.png", png},
                                                        {"cube/0/13/0/0/elevation.png", png},
                                                        {"cube/0/1/x/0/color.png", png},
                                                        {"cube/0/1/0/0/normal.png", png},
                                                        {"readme.txt", "hello"},
                                                    });
        SaveFile(folder / "terrain_b.obb", "no archive");
        AssetBundle::Save(folder / "other.obb", {{"cube/1/0/0/0/color.png", png}});
        // The list decides which bundles are opened: other.obb exists but isn't named,
        // terrain_gone.obb is named but doesn't exist, and terrain_b.obb is there but can't be
        // read as an archive.
        SaveFile(folder / TileTextureDatabase::kBundleListFile, "terrain_a.obb\nterrain_b.obb\nterrain_gone.obb\n");
    }

    // Reading is spread over frames. The wait gives up after 10 of them and returns the database
    // even if it hasn't finished.
    std::shared_ptr<TileTextureDatabase> Loaded() {
        auto database = TileTextureDatabase::Create("terrain/curved", folder.Get());
        for (int frame = 0; frame < 10 && !database->AssetBundlesLoaded(); ++frame) RunFrames(1);
        return database;
    }

    TemporaryFolder folder;
    // level5 is the ancestor of level8 three levels up: column 8 >> 3 is 1 and row 24 >> 3 is 3.
    const Tile level8{0, 8, 8, 24};
    const Tile level5{0, 5, 1, 3};
};

TEST_F(TileTextureDatabaseTest, SkipsDamagedNamesAndFilesAndStillFinishes) {
    const auto database = Loaded();
    ASSERT_TRUE(database->AssetBundlesLoaded());
    EXPECT_EQ(database->Count(Type::COLOR), 3);
    EXPECT_EQ(database->Count(Type::ELEVATION), 1) << "level 13 is not kept";
    EXPECT_EQ(log.Warnings("cube/0/1/x/0/color.png"), 1);
    EXPECT_EQ(log.Warnings("normal.png"), 1);
    EXPECT_EQ(log.Warnings("terrain_b.obb"), 1);
    EXPECT_EQ(log.Warnings("terrain_gone.obb is missing"), 1) << "a bundle the bake listed but that isn't there";
    // The wider pattern shows that terrain_gone.obb is the one bundle reported missing.
    EXPECT_EQ(log.Warnings("is missing"), 1);
    EXPECT_EQ(log.Infos("TileTextureDatabase: 3 color textures"), 1);
    EXPECT_EQ(log.Infos("TileTextureDatabase: 1 elevation textures"), 1);

    Tile found;
    bool best = false;
    EXPECT_NE(database->GetTextureForTile(Type::COLOR, {0, 0, 0, 0}, found, best, false), nullptr)
        << "level 0 is loaded while the bundle is read";
    EXPECT_EQ(database->GetTextureForTile(Type::COLOR, {1, 0, 0, 0}, found, best, false), nullptr)
        << "other.obb is not a terrain bundle";
}

TEST_F(TileTextureDatabaseTest, BeforeTheBundlesAreReadNothingIsFound) {
    const auto database = TileTextureDatabase::Create("terrain/curved", folder.Get());
    // Both outputs start with values the lookup must overwrite, so results left from an earlier
    // call would show up here.
    Tile found{1, 1, 1, 1};
    bool best = true;
    EXPECT_EQ(database->GetTextureForTile(Type::COLOR, {0, 0, 0, 0}, found, best, true), nullptr);
    EXPECT_EQ(found, Tile::nullTile);
    EXPECT_FALSE(best);
}

TEST_F(TileTextureDatabaseTest, AnUnloadedTileGetsItsNearestLoadedAncestorUntilItIsLoaded) {
    const auto database = Loaded();
    Tile found;
    bool best = false;
    // Loading level 5 at once gives the next lookup a nearer ancestor than level 0.
    ASSERT_NE(database->GetTextureForTile(Type::COLOR, level5, found, best, true), nullptr);

    const auto texture = database->GetTextureForTile(Type::COLOR, level8, found, best, false);
    EXPECT_EQ(found, level5);
    EXPECT_EQ(found.level, 5);
    EXPECT_FALSE(best);
    EXPECT_EQ(texture->sampling.anisotropy, 4);
    EXPECT_EQ(texture->sampling.filter, TextureFilter::Trilinear);

    // Level 8 was queued by the lookup before; forcing it now delivers it without running a frame.
    const auto forced = database->GetTextureForTile(Type::COLOR, level8, found, best, true);
    EXPECT_NE(forced, nullptr);
    EXPECT_NE(forced, texture);
    EXPECT_EQ(found, level8);
    EXPECT_TRUE(best);
}

TEST_F(TileTextureDatabaseTest, QueuedTexturesArriveInALaterFrame) {
    const auto database = Loaded();
    Tile found;
    bool best = false;
    // The bundle has a level-5 texture too, but it hasn't been loaded, so the search goes on up to
    // level 0. The same call queues level 8.
    EXPECT_EQ(database->GetTextureForTile(Type::COLOR, level8, found, best, false)->Width(), 2);
    EXPECT_EQ(found, (Tile{0, 0, 0, 0}));
    EXPECT_FALSE(best);
    RunFrames(3);
    database->GetTextureForTile(Type::COLOR, level8, found, best, false);
    EXPECT_EQ(found, level8);
    EXPECT_TRUE(best);
    // Columns and rows double per level, so 16 and 48 at level 9 lie under 8 and 24 at level 8.
    // Both calls write `best` in an order C++ leaves open, but either one sets it to true: no
    // finer texture exists to wait for.
    EXPECT_EQ(database->GetTextureForTile(Type::COLOR, {0, 9, 16, 48}, found, best, false),
              database->GetTextureForTile(Type::COLOR, level8, found, best, false))
        << "a child without its own texture gets its parent's";
    EXPECT_TRUE(best);
}

TEST_F(TileTextureDatabaseTest, AnEmptyFolderEndsLoadedWithNothing) {
    // This folder has no bundle list either. Loading still has to end, or code waiting for
    // AssetBundlesLoaded would wait for ever.
    const TemporaryFolder empty;
    const auto database = TileTextureDatabase::Create("terrain/flat", empty.Get());
    RunFrames(1);
    EXPECT_TRUE(database->AssetBundlesLoaded());
    EXPECT_EQ(database->Count(Type::COLOR) + database->Count(Type::ELEVATION), 0);
    Tile found;
    bool best = false;
    EXPECT_EQ(database->GetTextureForTile(Type::ELEVATION, {0, 0, 0, 0}, found, best, true), nullptr);
}

}  // namespace
}  // namespace qlor::terrain
