/*
 * Builds sets of terrain tiles round a seed and checks the shape of the quadtree: which tiles are
 * present, which are leaves and how coarse and fine ones meet. The tests grow a set with Built or
 * StackBuilt, walk it with ForEachTile and look tiles up with Flags. Flags gives -1 for an absent
 * tile, so one comparison tests presence and kind together.
 */
#include "terrain/tile_set.h"

#include "support/expect.h"
#include "terrain/tile_addressing.h"
#include "terrain/tile_printing.h"

namespace qlor::terrain {
namespace {

const Tile kCapeSeed{0, 11, 1191, 457};

// addTileNonRecursive leaves further insertions on the stack, so the set is finished once the
// stack is empty. The entry is copied before pop_back because the call may push onto the same
// vector.
TileSet StackBuilt(const Tile& seed, int radius) {
    TileSet set;
    std::vector<AddTile> stack;
    addTileNonRecursive(set, seed, stack, radius);
    while (!stack.empty()) {
        const AddTile next = stack.back();
        stack.pop_back();
        addTileNonRecursive(set, next.tile, stack, next.addNeighbors);
    }
    return set;
}

TileSet Built(const Tile& seed, int radius) {
    TileSet set;
    addTile(set, seed, radius);
    return set;
}

void ForEachTile(const TileSet& set, const auto& action) {
    for (int side = 0; side < kSides; ++side) {
        for (int level = 0; level < kLevels; ++level) {
            const TileBucket& bucket = set.bucket(side, level);
            for (int i = 0; i < bucket.count; ++i) action(bucket.tiles[i]);
        }
    }
}

int Flags(const TileSet& set, const Tile& tile) {
    const int index = set.GetTileIndex(tile);
    return index < 0 ? -1 : set.bucket(tile.side, tile.level).tiles[index].flags;
}

TEST(TileTree, GrowsTheSameRoundTheCapeByBothInsertions) {
    const TileSet recursive = Built(kCapeSeed, 2), stacked = StackBuilt(kCapeSeed, 2);
    // 302 tiles less 228 leaves are 74 interior ones; their 4 children each make 296, and the 6
    // cube sides at level 0 make up the rest.
    EXPECT_EQ(recursive.TileCount(), 302);
    EXPECT_EQ(recursive.LeafCount(), 228);
    EXPECT_EQ(stacked.TileCount(), 302);
    EXPECT_EQ(stacked.LeafCount(), 228);
    // As the counts agree, looking up the recursive tiles in the stacked set is enough; the
    // reverse lookup would add nothing.
    ForEachTile(recursive, [&](const Tile& tile) { EXPECT_EQ(Flags(stacked, tile), tile.flags) << tile.ToString(); });
}

TEST(TileTree, IsARestrictedQuadtree) {
    // The second and third seeds lie in a corner of their side (column 511 is the last of 512 at
    // level 9), so their neighbours reach over onto other cube sides.
    for (const auto& [seed, radius] : {std::pair{kCapeSeed, 3}, {Tile(2, 4, 0, 0), 6}, {Tile(3, 9, 511, 0), 1}}) {
        const TileSet set = Built(seed, radius);
        ForEachTile(set, [&](const Tile& tile) {
            // Siblings and an interior parent come with every tile; the leaves are the tiles without children.
            if (tile.level > 0) {
                for (int i = 0; i < 4; ++i) EXPECT_TRUE(set.Contains(tile.parent().child(i))) << tile.ToString();
                EXPECT_EQ(Flags(set, tile.parent()), Tile::kInterior) << tile.ToString();
            }
            EXPECT_EQ(tile.IsLeaf(), !set.Contains(tile.child(0))) << tile.ToString();
            if (!tile.IsLeaf() || tile.level == 0) return;
            // Across each edge of a leaf lies a tile of its level or a leaf one level coarser.
            for (int direction = 0; direction < kDirections; ++direction) {
                const Tile neighbor = getNeighbor(tile, direction);
                if (set.Contains(neighbor)) continue;
                // Were the gap two levels or more, this parent would be absent as well and Flags
                // would give -1.
                EXPECT_EQ(Flags(set, neighbor.parent()), Tile::kLeaf) << tile.ToString() << " " << direction;
            }
        });
        EXPECT_LE(set.TileCount(), 1000);
    }
}

TEST(TileTree, BringsInTheSidesItsRadiusReaches) {
    const auto sides = [](const TileSet& set) {
        int count = 0;
        for (int side = 0; side < kCubeSides; ++side) count += set.bucket(side, 0).count;
        return count;
    };
    EXPECT_EQ(sides(Built(Tile(0, 0, 0, 0), 0)), 1);
    // Radius 1 adds the four sides that touch side 0; the opposite one, side 1, takes a second
    // step.
    const TileSet one = Built(Tile(0, 0, 0, 0), 1);
    EXPECT_EQ(sides(one), 5);
    EXPECT_FALSE(one.Contains(Tile(1, 0, 0, 0)));
    EXPECT_EQ(one.LeafCount(), 5);
    EXPECT_EQ(sides(Built(Tile(0, 0, 0, 0), 2)), 6);

    // Radius 0 keeps only the seed and its siblings on the seed's level.
    const TileSet bare = Built(kCapeSeed, 0);
    EXPECT_EQ(bare.bucket(0, 11).count, 4);
    // Each level up halves column and row, rounding down: 1191 and 457 become 595 and 228 at level
    // 10, and 0 and 0 at level 0.
    for (int level = 0; level < 11; ++level)
        EXPECT_EQ(Flags(bare, Tile(0, level, 1191 >> (11 - level), 457 >> (11 - level))), 1);
}

TEST(TileTree, MarksAPresentLeafInteriorAndInsertsNothingElse) {
    TileSet set = Built(kCapeSeed, 1);
    const int before = set.TileCount();
    const Tile leaf = getNeighbor(getNeighbor(kCapeSeed, 1), 1);
    ASSERT_EQ(Flags(set, leaf), Tile::kLeaf);
    // Adding a present tile again with radius 0 replaces its flags. It gets no children here,
    // although it now counts as interior.
    addTile(set, Tile(leaf.side, leaf.level, leaf.column, leaf.row, Tile::kInterior), 0);
    EXPECT_EQ(Flags(set, leaf), Tile::kInterior);
    EXPECT_EQ(set.TileCount(), before);
}

TEST(TileTree, DropsWhatAFullBucketCannotHold) {
    // Beyond the radius the terrain allows a bucket runs full; the insertion ends all the same.
    const TileSet set = Built(kCapeSeed, 9);
    EXPECT_EQ(set.bucket(0, 11).count, TileBucket::BUCKET_SIZE);
    EXPECT_EQ(set.GetTileIndex(Tile(-1, 11, -1, -1)), -1);
    EXPECT_FALSE(set.hasNeighbor(Tile(6, 0, 0, 0), 0));
}

}  // namespace
}  // namespace qlor::terrain
