#include "terrain/tile_set.h"

#include "terrain/tile_addressing.h"

namespace qlor::terrain {
namespace {

/// The four children of `tile`'s parent, the tile itself among them, in insertion order.
std::array<Tile, 4> Siblings(const Tile& tile) {
    const int c = tile.column, r = tile.row;
    return {Tile(tile.side, tile.level, c | 1, r | 1), Tile(tile.side, tile.level, c | 1, r & ~1),
            Tile(tile.side, tile.level, c & ~1, r | 1), Tile(tile.side, tile.level, c & ~1, r & ~1)};
}

/// Stores the tile, or marks a present one interior when `tile` is; true when it is newly stored. A tile that finds
/// its bucket full is dropped with its follow-ups, which would otherwise come back to it without end.
bool Store(TileSet& set, const Tile& tile) {
    const int index = set.GetTileIndex(tile);
    if (index < 0) return set.AddTile(tile);
    set.bucket(tile.side, tile.level).tiles[index].flags |= tile.flags;
    return false;
}

/// Calls `insert(tile, radius)` for each follow-up of a tile, in the order of the rules: the siblings and the parent
/// of a new tile, then the neighbours.
void ForEachFollowUp(const Tile& tile, bool isNew, int addNeighbors, const auto& insert) {
    if (isNew && tile.level > 0) {
        for (const Tile& sibling : Siblings(tile)) insert(sibling, 0);
        insert(tile.parent(), 1);
    }
    if (addNeighbors <= 0) return;
    for (int direction = 0; direction < kDirections; ++direction) {
        const Tile neighbor = getNeighbor(tile, direction);
        if (neighbor.side != -1) insert(neighbor, addNeighbors - 1);
    }
}

}  // namespace

bool TileBucket::AddTile(const Tile& tile) {
    if (count >= BUCKET_SIZE) return false;
    tiles[count++] = tile;
    return true;
}

int TileBucket::GetTileIndex(int column, int row) const {
    for (int i = 0; i < count; ++i) {
        if (tiles[i].column == column && tiles[i].row == row) return i;
    }
    return -1;
}

void TileSet::Clear() {
    for (TileBucket& each : mBuckets) each.count = 0;
}

bool TileSet::AddTile(const Tile& tile) { return bucket(tile.side, tile.level).AddTile(tile); }

int TileSet::GetTileIndex(const Tile& tile) const {
    if (tile.side < 0 || tile.side >= kSides || tile.level < 0 || tile.level >= kLevels) return -1;
    return bucket(tile.side, tile.level).GetTileIndex(tile.column, tile.row);
}

bool TileSet::hasNeighbor(const Tile& tile, int direction) const { return Contains(getNeighbor(tile, direction)); }

int TileSet::TileCount() const {
    int count = 0;
    for (const TileBucket& each : mBuckets) count += each.count;
    return count;
}

int TileSet::LeafCount() const {
    int count = 0;
    for (const TileBucket& each : mBuckets) {
        for (int i = 0; i < each.count; ++i) count += each.tiles[i].IsLeaf();
    }
    return count;
}

void addTile(TileSet& set, const Tile& tile, int addNeighbors) {
    const bool isNew = Store(set, tile);
    ForEachFollowUp(tile, isNew, addNeighbors, [&](const Tile& next, int radius) { addTile(set, next, radius); });
}

void addTileNonRecursive(TileSet& set, const Tile& tile, std::vector<AddTile>& newTileStack, int addNeighbors) {
    const bool isNew = Store(set, tile);
    ForEachFollowUp(tile, isNew, addNeighbors, [&](const Tile& next, int radius) {
        newTileStack.push_back({next, radius});
    });
}

}  // namespace qlor::terrain
