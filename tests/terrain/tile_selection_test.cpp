/*
 * Checks how a tile selection builds its tree around an eye position and turns the visible leaves
 * into render records. A selection keeps two lists: a build fills the background list, and the
 * next Subdivide call brings a finished one to the front and starts another. Hence the tests read
 * the background list right after a build and the front list only after a further step. A build
 * runs either whole inside Subdivide or in batches driven by ContinueBuild, and both ways must end
 * with the same tiles. Other tests cover visibility, the seams between levels, the textures taken
 * through hooks, and the flat world.
 */
#include "terrain/tile_selection.h"

#include <unordered_map>

#include "support/expect.h"
#include "terrain/tile_addressing.h"
#include "terrain/tile_mesh_geometry.h"
#include "terrain/tile_printing.h"
#include "terrain/tile_surface.h"

namespace qlor::terrain {
namespace {

const Geoid& kEarth = Geoid::WGS84;
const Tile kCapeSeed{0, 11, 1191, 457};
/// The centre of a runway at the cape, on the ground.
double3 Cape() { return kEarth.GeodeticToEcef(-80.6944, 28.6149); }

using Settings = TileSelection::Settings;
// Builds everything inside the Subdivide call, while kSpread below leaves most of the work to
// later calls.
constexpr Settings kNow{.seedRadius = 2};
constexpr Settings kSpread{.seedRadius = 2, .subdivideOnCoroutine = true, .maxTilesPerFrame = 32};

std::vector<Tile> ListedTiles(const TileRenderList& list) {
    std::vector<Tile> tiles;
    for (const TileRenderData& record : list.Listed()) tiles.push_back(record.tile);
    return tiles;
}

/// Hands out the texture of each tile's parent, as while the tile's own is still loading.
class ParentTextures : public TileRenderHooks {
public:
    TextureMatch FindTexture(TileTextureType, const Tile& tile, bool forceLoad) override {
        // The counters let a test compare the number of lookups with the number of listed tiles. A
        // forced load answers with the tile itself as the best match.
        ++lookups;
        if (forceLoad) return {.found = tile, .bestMatch = true};
        return {.found = tile.parent(), .bestMatch = false};
    }
    void OnTileListed(TileRenderData&) override { ++listed; }
    int lookups = 0, listed = 0;
};

TEST(TileSelection, DrawsEachBuildFromTheNextStepOn) {
    TileSelection selection(kEarth, false);
    selection.Subdivide(Cape(), kNow);
    EXPECT_EQ(selection.SeedTile(), kCapeSeed);
    // The six level-0 tiles and four children for each of 74 interior tiles: 6 + 4 * 74 = 302.
    // Taking away the interior ones leaves 228 leaves.
    EXPECT_EQ(selection.Tiles().TileCount(), 302);
    EXPECT_EQ(selection.FrontList().count, 0);
    const int built = selection.BackgroundList().count;
    EXPECT_GT(built, 30);
    // Fewer than the 228 leaves, because those out of sight are not listed.
    EXPECT_LT(built, 228);

    const double3 moved = Cape() + double3(100, 0, 0);
    selection.Subdivide(moved, kNow);
    EXPECT_EQ(selection.FrontList().count, built);
    // The origin belongs to the list being drawn, so it is still the first build's position
    // although the eye has moved on. Using the new one would shift the drawn ground by 100 m.
    EXPECT_EQ(selection.currentSubdivisionOrigin(), Cape());
    // Positions are relative to the origin of their own build.
    const TileRenderData& nearest = selection.FrontList()[0];
    EXPECT_EQ(nearest.cubeface, nearest.tile.side);
    EXPECT_EQ(nearest.level, nearest.tile.level);
    // Adding the origin back must give the point on the ellipsoid that the unit vector names. The
    // tolerance of a metre leaves room for single precision and is far below the 100 m between the
    // two origins.
    EXPECT_TRUE(Near(double3(nearest.position(kCenterPoint)) + Cape(),
                     double3(nearest.unitVector(kCenterPoint)) * kEarth.dimensions, 1.0));
    // Without hooks there is no texture to wait for.
    EXPECT_TRUE(selection.allTexturesLoaded());
}

TEST(TileSelection, ListsOnlyWhatTheEyeCanSee) {
    TileSelection selection(kEarth, false);
    // High above the middle of side 0, from where its level-0 neighbours' far corners are beyond the horizon.
    const double3 eye(2e8, 0, 0);
    selection.Subdivide(eye, {.seedRadius = 2});
    const auto listed = ListedTiles(selection.BackgroundList());
    EXPECT_EQ(selection.SeedTile(), Tile(0, 0, 0, 0));
    EXPECT_NE(std::find(listed.begin(), listed.end(), Tile(0, 0, 0, 0)), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), Tile(1, 0, 0, 0)), listed.end());
    // Sight decides only what is listed: the tile on the far side stays in the tree.
    EXPECT_TRUE(selection.Tiles().Contains(Tile(1, 0, 0, 0)));
}

TEST(TileSelection, SeesTheGroundUnderAnEyeBelowTheEllipsoid) {
    TileSelection selection(kEarth, false);
    // The eye is 50 m under the surface, where a plain horizon distance has no meaning, and the
    // ground at the cape must still be listed.
    selection.Subdivide(kEarth.GeodeticToEcef(-80.6944, 28.6149, -50), kNow);
    const auto listed = ListedTiles(selection.BackgroundList());
    EXPECT_NE(std::find(listed.begin(), listed.end(), kCapeSeed), listed.end());
    // The tiles' caps, widened for mountains, reach the nadir; from a metre up the eye sees a little farther.
    TileSelection above(kEarth, false);
    above.Subdivide(kEarth.GeodeticToEcef(-80.6944, 28.6149, 1), kNow);
    const auto fromAbove = ListedTiles(above.BackgroundList());
    EXPECT_GT(listed.size(), 50u);
    EXPECT_LT(listed.size(), fromAbove.size());
    // What is seen from below must be a subset of what is seen from a metre up, not merely a
    // shorter list.
    for (const Tile& tile : listed) EXPECT_NE(std::find(fromAbove.begin(), fromAbove.end(), tile), fromAbove.end());
}

TEST(TileSelection, LimitsTheSeedRadius) {
    TileSelection wide(kEarth, false), widest(kEarth, false);
    wide.Subdivide(Cape(), {.seedRadius = 9});
    widest.Subdivide(Cape(), {.seedRadius = TileSelection::kMaxSeedRadius});
    // A radius of 9 gives the same tree as the largest allowed one, so the setting is capped.
    EXPECT_EQ(wide.Tiles().TileCount(), widest.Tiles().TileCount());
    // The bucket must not be full, or equal counts could come from running out of room and not
    // from the cap.
    EXPECT_LT(wide.Tiles().bucket(0, 11).count, TileBucket::BUCKET_SIZE);
}

TEST(TileSelection, MarksTheEdgesBesideCoarserTilesAndLeavesTheirMidpointsOnTheChord) {
    TileSelection selection(kEarth, false);
    selection.Subdivide(Cape(), kNow);
    int bordered = 0;
    for (const TileRenderData& record : selection.BackgroundList().Listed()) {
        for (int edge = 0; edge < kDirections; ++edge) {
            // Bit `edge` of the flags is set where the tree has no neighbour of the tile's own
            // level. The bits follow the order of the directions.
            const bool coarser = (record.borderFlags >> edge) & 1;
            EXPECT_EQ(coarser, !selection.Tiles().hasNeighbor(record.tile, edge)) << record.tile.ToString();
            // Points 0 to 3 of a record are its corners and point 4 + edge is the middle of that
            // edge, between corners edge and edge + 1.
            const float length = glm::length(record.unitVector(4 + edge));
            if (!coarser) {
                EXPECT_NEAR(length, 1, 1e-6);
                continue;
            }
            ++bordered;
            const int a = edge, b = (edge + 1) % 4;
            // The middle of a chord lies inside the sphere, at cos(angle / 2) from the centre:
            // about 0.99985 for an edge that spans 2 degrees. The coarser tile's edge is straight
            // there, so a midpoint at length 1 would open a gap.
            EXPECT_LT(length, 1);
            EXPECT_TRUE(Near(record.unitVector(4 + edge), (record.unitVector(a) + record.unitVector(b)) / 2.0f, 1e-7));
            EXPECT_TRUE(Near(record.position(4 + edge), (record.position(a) + record.position(b)) / 2.0f, 0.01));
        }
        EXPECT_NEAR(glm::length(record.unitVector(kCenterPoint)), 1, 1e-6);
        EXPECT_EQ(record.vertices[kTilePoints + kCenterPoint].w, 1);
        EXPECT_EQ(record.vertices[2 * kTilePoints], float4(0));
    }
    // Makes sure that the checks for coarser neighbours have run often enough to mean something.
    EXPECT_GT(bordered, 10);
}

TEST(TileSelection, MeetsACoarserNeighbourWithoutAGap) {
    const TileMeshGeometry mesh(16);
    const float3 dims(kEarth.dimensions);
    // The grid points of edge `edge` that the tile's submesh uses, placed on the tile.
    const auto edgePoints = [&](const TileRenderData& record, int edge) {
        std::vector<float3> points;
        std::vector<bool> used(mesh.vertices().size());
        // Only vertices that the submesh for these flags refers to are drawn, so the ones left out
        // of a reduced edge must not be compared.
        for (const int index : mesh.submesh(record.borderFlags)) used[index] = true;
        for (std::size_t k = 0; k < used.size(); ++k) {
            const float2 grid(mesh.vertices()[k]);
            // The comparisons with 0 and 1 can be exact because grid coordinates are multiples of
            // 1/16.
            const bool onEdge = edge == 0   ? grid.y == 0
                                : edge == 1 ? grid.x == 1
                                : edge == 2 ? grid.y == 1
                                            : grid.x == 0;
            if (used[k] && onEdge) points.push_back(PlaceTileVertex(TileControlPoints::Of(record), dims, grid));
        }
        return points;
    };

    // On the ground the seams are between levels 9 to 11, from 300 km between levels 3 to 6, where a midpoint put on
    // the ellipsoid would stand hundreds of metres off the coarser tile's edge. Along the ground the edges meet to the
    // centimetre, or to the rounding of far positions; up and down is left the noise of the bulge in single precision,
    // which is below a metre.
    for (const double height : {0.0, 300e3}) {
        TileSelection selection(kEarth, false);
        const double3 eye = kEarth.GeodeticToEcef(-80.6944, 28.6149, height);
        selection.Subdivide(eye, kNow);
        // Looks a listed tile up by its key; the pointers refer to records in the background list,
        // which stays unchanged while they are in use.
        std::unordered_map<Tile, const TileRenderData*> records;
        for (const TileRenderData& record : selection.BackgroundList().Listed()) records[record.tile] = &record;
        int seams = 0;
        float worstAcross = 0, worstRadial = 0;
        for (const auto& [tile, fine] : records) {
            for (int edge = 0; edge < kDirections; ++edge) {
                const Tile coarseTile = getNeighbor(tile, edge).parent();
                // Skips edges that are not reduced and those whose coarser tile is out of sight
                // and so has no record.
                if (!((fine->borderFlags >> edge) & 1) || !records.contains(coarseTile)) continue;
                // Searches for the coarse tile's edge that faces back. The loop ends because
                // neighbours are mutual and the parents of two tiles that meet across this edge
                // meet there too.
                int coarseEdge = 0;
                while (getNeighbor(coarseTile, coarseEdge) != tile.parent()) ++coarseEdge;
                const auto finePoints = edgePoints(*fine, edge);
                const auto coarsePoints = edgePoints(*records[coarseTile], coarseEdge);
                // A reduced edge keeps 16 / 2 + 1 = 9 points. It covers half of the coarse edge,
                // whose 17 points also put 9 on that half, so the two sets can match one to one.
                ASSERT_EQ(finePoints.size(), 9u);
                ASSERT_EQ(coarsePoints.size(), 17u);
                // Each vertex of the fine tile's reduced edge is one of the coarse tile's: the edges are one line.
                for (const float3& point : finePoints) {
                    // Points are relative to the eye, so the eye is added back to get the
                    // direction away from the planet's centre. The sum is done in doubles to keep
                    // its precision.
                    const float3 up(glm::normalize(double3(point) + eye));
                    // Holds the offset to the closest coarse point, not a position. It starts out
                    // huge so that the first candidate replaces it.
                    float3 nearest(1e9f);
                    for (const float3& other : coarsePoints) {
                        if (glm::distance(point, other) < glm::length(nearest)) nearest = other - point;
                    }
                    const float radial = std::abs(glm::dot(nearest, up));
                    worstRadial = std::max(worstRadial, radial);
                    // Positions are floats, which keep about one part in 2^23 of their distance from the eye.
                    const float across = glm::length(nearest - up * glm::dot(nearest, up));
                    // The distance is divided by what is allowed, a centimetre plus 3e-7 of the
                    // distance from the eye, so any result below 1 passes. At 300 km that allows
                    // 0.01 + 0.09 = 0.1 m.
                    worstAcross = std::max(worstAcross, across / (0.01f + glm::length(point) * 3e-7f));
                }
                ++seams;
            }
        }
        // Guards against passing because no seam was found.
        EXPECT_GT(seams, 10) << height;
        EXPECT_LT(worstAcross, 1) << height;
        EXPECT_LT(worstRadial, 1.0f) << height;
    }
}

TEST(TileSelection, SpreadsABuildOverFramesWithTheSameResult) {
    TileSelection now(kEarth, false);
    now.Subdivide(Cape(), kNow);

    // A budget of 0 must still finish: a batch handles budget + 2 items, so even then two are done
    // per step.
    for (const int budget : {0, 32, 1024}) {
        TileSelection spread(kEarth, false);
        Settings settings = kSpread;
        settings.maxTilesPerFrame = budget;
        spread.Subdivide(Cape(), settings);
        // Subdivide already does the first batch itself. The loop records the unfinished ones
        // after it, and the call that returns true leaves the last batch to be added below.
        std::vector<int> batches{spread.ItemsInLastBatch()};
        while (!spread.ContinueBuild(settings)) batches.push_back(spread.ItemsInLastBatch());
        batches.push_back(spread.ItemsInLastBatch());
        int items = 0;
        for (std::size_t frame = 0; frame < batches.size(); ++frame) {
            items += batches[frame];
            if (frame + 1 < batches.size()) {
                EXPECT_EQ(batches[frame], budget + 2) << budget << " " << frame;
            }
        }
        // The last batch holds the remainder, which is 0 when the total is a multiple of the batch
        // size. With a budget of 32 the batches before it hold 34 items each.
        EXPECT_EQ(batches.back(), items % (budget + 2)) << budget;
        EXPECT_FALSE(spread.BuildRunning());
        EXPECT_EQ(spread.Tiles().TileCount(), 302);
        EXPECT_EQ(spread.Tiles().LeafCount(), 228);
        // Every popped insertion and every walked tile, leaf or interior, is counted.
        EXPECT_GT(items, 302);
        // While the build runs nothing is swapped.
        EXPECT_EQ(spread.FrontList().count, 0);
        // The stack inserts in another order, so the list holds the same tiles in another order.
        EXPECT_EQ(Sorted(ListedTiles(spread.BackgroundList())), Sorted(ListedTiles(now.BackgroundList()))) << budget;
    }
}

TEST(TileSelection, KeepsTheFrontListWhileASpreadBuildRuns) {
    TileSelection selection(kEarth, false);
    selection.Subdivide(Cape(), kNow);
    // Brings the finished first build to the front and starts a second one that this call does not
    // complete.
    selection.Subdivide(Cape(), kSpread);
    const auto front = ListedTiles(selection.FrontList());
    ASSERT_TRUE(selection.BuildRunning());
    // A further call during the build must not swap the lists, since the background one is only
    // partly filled.
    selection.Subdivide(Cape() + double3(10, 0, 0), kSpread);
    EXPECT_EQ(ListedTiles(selection.FrontList()), front);
    EXPECT_EQ(selection.currentSubdivisionOrigin(), Cape());
    EXPECT_TRUE(selection.BuildRunning());
}

TEST(TileSelection, RebuildsAStoppedBuildsHalfTreeAndKeepsTheFrontList) {
    TileSelection reference(kEarth, false);
    reference.Subdivide(Cape(), kNow);

    TileSelection selection(kEarth, false);
    selection.Subdivide(Cape() + double3(0, 0, 5e5), kNow);  // Another seed, drawn in front.
    selection.Subdivide(Cape(), kSpread);                    // Swaps it in, and starts round the cape.
    const auto front = ListedTiles(selection.FrontList());
    ASSERT_FALSE(front.empty());
    ASSERT_TRUE(selection.BuildRunning());
    // Confirms that the build really is stopped halfway, without which the rest would test
    // nothing.
    ASSERT_LT(selection.Tiles().TileCount(), 302);

    // Changing to an immediate build in mid-run completes the new tree within this call. The
    // half-filled list must not reach the screen, so the front list stays as it was.
    selection.Subdivide(Cape(), kNow);
    EXPECT_FALSE(selection.BuildRunning());
    EXPECT_EQ(ListedTiles(selection.FrontList()), front);
    // The exact totals show that the tree was started afresh and not filled on top of the
    // half-built one.
    EXPECT_EQ(selection.Tiles().TileCount(), 302);
    EXPECT_EQ(selection.Tiles().LeafCount(), 228);
    selection.Subdivide(Cape(), kNow);
    // One more step brings the rebuilt list to the front. Both sides are sorted because only the
    // set of tiles matters here, not their order.
    EXPECT_EQ(Sorted(ListedTiles(selection.FrontList())), Sorted(ListedTiles(reference.BackgroundList())));
    EXPECT_EQ(selection.currentSubdivisionOrigin(), Cape());
}

TEST(TileSelection, TakesTexturesFromTheHooks) {
    ParentTextures textures;
    TileSelection selection(kEarth, false, &textures);
    selection.Subdivide(Cape(), kNow);
    const int listed = selection.BackgroundList().count;
    EXPECT_EQ(textures.listed, listed);
    // Two textures are looked up for a listed tile, and none for tiles that are out of sight.
    EXPECT_EQ(textures.lookups, 2 * listed);
    EXPECT_FALSE(selection.allTexturesLoaded());
    const TileRenderData& record = selection.BackgroundList()[0];
    EXPECT_EQ(record.color.found, record.tile.parent());
    // The offset and scale come from the tile whose texture was found, not from the tile being
    // drawn, or the parent's picture would be laid out at the wrong size.
    EXPECT_EQ(record.colorTextureOffsetScale, CurvedTextureOffsetScale(record.tile.parent()));

    selection.Subdivide(Cape(), {.seedRadius = 2, .forceTextureLoad = true});
    // The answer follows the latest build, so the misses of the first one do not linger.
    EXPECT_TRUE(selection.allTexturesLoaded());
}

TEST(TileSelection, PlacesATileInsideTheTextureThatStandsInForIt) {
    // At level 3 column 5 begins at 5/8 = 0.625. Row 2 from the top is row 5 from the bottom, so y
    // begins at 0.625 too. Shifting by -0.625 and then scaling by 8 spreads the tile's eighth over
    // 0 to 1.
    EXPECT_EQ(CurvedTextureOffsetScale(Tile(0, 3, 5, 2)), float4(-0.625f, -0.625f, 8, 8));
    EXPECT_EQ(CurvedTextureOffsetScale(Tile(4, 0, 0, 0)), float4(0, 0, 1, 1));
    // Column 5 is the right half of column 2 one level up, and row 2 the upper half of row 1. Here
    // y is counted from the top, giving an offset of 0.5 and 0 with a scale of 0.5.
    EXPECT_EQ(FlatTextureOffsetScale(Tile(6, 3, 5, 2), Tile(6, 2, 2, 1)), float4(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(FlatTextureOffsetScale(Tile(6, 3, 5, 2), Tile(6, 3, 5, 2)), float4(0, 0, 1, 1));
}

TEST(TileSelection, KeepsTheFlatWorldsTilesWithinReach) {
    TileSelection selection(kEarth, true);
    const double m = kEarth.mercatorSize;
    // A kilometre in from the plane's corner and 500 m up, so the selection has to cope with
    // missing neighbours on two sides.
    const double3 corner(-m + 1000, 500, m - 1000);
    selection.Subdivide(corner, kNow);
    EXPECT_EQ(selection.SeedTile(), Tile(6, 11, 0, 0));
    const TileRenderList& list = selection.BackgroundList();
    ASSERT_GT(list.count, 0);
    for (const TileRenderData& record : list.Listed()) {
        float3 low = record.position(0), high = low;
        for (int k = 1; k < 4; ++k) {
            low = glm::min(low, record.position(k));
            high = glm::max(high, record.position(k));
        }
        // The distance to the tile's centre less half its diagonal is a lower bound for the
        // distance to its nearest point, and that has to be within 100 km. A large tile may
        // therefore have its centre farther away.
        EXPECT_LE(glm::length((low + high) / 2.0f) - glm::length(high - low) / 2, 100000) << record.tile.ToString();
        // The plane lies at y = 0, which is 500 m below the eye.
        EXPECT_EQ(record.position(0).y, -500);
    }
    // The plane's corner tile borders nothing above and to the left.
    EXPECT_EQ(list[list.count - 1].tile.level, 11);
    for (const TileRenderData& record : list.Listed()) {
        if (record.tile == Tile(6, 11, 0, 0)) {
            // Bits 0 and 3 are the top and left edges. The world's end is marked in the same way
            // as a coarser neighbour.
            EXPECT_EQ(record.borderFlags & 0b1001, 0b1001);
        }
    }
    // Leaves beyond reach remain in the tree but are not listed.
    EXPECT_LT(list.count, selection.Tiles().LeafCount());
}

}  // namespace
}  // namespace qlor::terrain
