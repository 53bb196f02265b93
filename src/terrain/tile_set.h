#pragma once

#include <array>
#include <vector>

#include "terrain/tile.h"

/// The restricted quadtree: every tile present with its three siblings and its parent, finest around a seed tile, and
/// neighbouring leaves at most one level apart. Pure bookkeeping of keys; nothing here knows positions.
namespace qlor::terrain {

/// The tiles of one side on one level, in insertion order. Lookups are linear scans of a few dozen keys.
struct TileBucket {
    static constexpr int BUCKET_SIZE = 128;

    int count = 0;
    std::array<Tile, BUCKET_SIZE> tiles;

    /// Appends the tile; false, and nothing stored, when the bucket is full (a seed radius above 6 can get there).
    bool AddTile(const Tile& tile);
    /// The index of the first tile with that column and row, or -1.
    int GetTileIndex(int column, int row) const;
};

/// Buckets for sides 0 to 6 on levels 0 to 23, allocated once; clearing resets the counts only. A tile is stored at
/// most once, and its `flags` say leaf or interior.
class TileSet {
public:
    TileSet() : mBuckets(kSides * kLevels) {}

    void Clear();
    /// No duplicate check: look the tile up first.
    bool AddTile(const Tile& tile);
    /// -1 for the no-neighbour key (side -1) and for an absent tile.
    int GetTileIndex(const Tile& tile) const;
    bool Contains(const Tile& tile) const { return GetTileIndex(tile) >= 0; }
    /// Whether the same-level neighbour in `direction` is present.
    bool hasNeighbor(const Tile& tile, int direction) const;

    TileBucket& bucket(int side, int level) { return mBuckets[side * kLevels + level]; }
    const TileBucket& bucket(int side, int level) const { return mBuckets[side * kLevels + level]; }
    /// Tiles and leaves over all buckets.
    int TileCount() const;
    int LeafCount() const;

private:
    std::vector<TileBucket> mBuckets;
};

/// One insertion waiting on the stack of the frame-stepped build: the tile and the neighbour radius it still carries.
struct AddTile {
    Tile tile;
    int addNeighbors = 0;
};

/// Inserts `tile` with its siblings and ancestors, and its same-level neighbours out to `addNeighbors` steps, each in
/// turn with theirs. A tile already present only takes on the interior flag if `tile` carries it.
void addTile(TileSet& set, const Tile& tile, int addNeighbors);

/// The same rules, but the follow-up insertions go onto `newTileStack` in the order `addTile` would make them; popping
/// last-in first-out until the stack is empty gives the same set and flags in another order.
void addTileNonRecursive(TileSet& set, const Tile& tile, std::vector<AddTile>& newTileStack, int addNeighbors);

}  // namespace qlor::terrain
