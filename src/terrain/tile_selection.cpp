/*
 * Turns an eye position into a list of terrain leaves: it grows the tile tree round the seed under
 * the eye, then walks the tree's buckets and hands each leaf to the enqueue functions. Both build
 * modes share the progress record `mBuild`; the immediate one finishes inside `Subdivide`, while
 * the spread one moves from Tree to List to Idle over calls to `ContinueBuild`. The tree is kept
 * while seed and radius stay the same, but the list is refilled for each build because it depends
 * on the eye.
 */
#include "terrain/tile_selection.h"

#include <algorithm>
#include <utility>

#include "terrain/tile_addressing.h"

namespace qlor::terrain {

TileSelection::TileSelection(const Geoid& geoid, bool flat, TileRenderHooks* hooks)
    : mGeoid(geoid), mFlat(flat), mHooks(hooks ? *hooks : mNoHooks) {}

void TileSelection::Subdivide(const double3& eye, const Settings& settings) {
    bool stopped = false;
    if (BuildRunning()) {
        if (settings.subdivideOnCoroutine) return;
        mBuild.phase = Phase::Idle;
        mSeedTile = Tile::nullTile;
        stopped = true;
    }
    if (!stopped) {
        // The origin moves together with its list, before `mBackgroundOrigin` takes the new eye. A
        // stopped build skips this because its background list is unfinished or stale.
        std::swap(mFront, mBackground);
        mCurrentOrigin = mBackgroundOrigin;
    }
    mBackgroundOrigin = eye;

    const Tile seed = GetTileAt(mGeoid, mFlat, eye, -1);
    const int radius = std::clamp(settings.seedRadius, 0, kMaxSeedRadius);
    const bool newTree = TakeSeed(seed, radius);
    if (!settings.subdivideOnCoroutine) {
        if (newTree) addTile(mTileSet, mSeedTile, mSeedRadius);
        BuildNow(settings);
        return;
    }
    mBuild.frameTileCount = 0;
    if (newTree) {
        mBuild.phase = Phase::Tree;
        // A build stopped in its Tree phase can leave insertions here.
        mBuild.stack.clear();
        addTileNonRecursive(mTileSet, mSeedTile, mBuild.stack, mSeedRadius);
    } else {
        StartList();
    }
    ContinueBuild(settings);
}

bool TileSelection::TakeSeed(const Tile& seed, int radius) {
    if (seed == mSeedTile && radius == mSeedRadius) return false;
    mSeedTile = seed;
    mSeedRadius = radius;
    mTileSet.Clear();
    return true;
}

UnitSphereCap TileSelection::EyeCap() const {
    return UnitSphereCap::AreaVisibleFrom(double3(float3(mBackgroundOrigin / mGeoid.dimensions)), 0);
}

bool TileSelection::Enqueue(const Tile& leaf, const UnitSphereCap& eyeCap, const Settings& settings) {
    const EnqueueContext context{mGeoid, mTileSet, mBackgroundOrigin, mHooks, settings.forceTextureLoad};
    if (mFlat) return FlatEnqueueTileForRendering(context, leaf, kFlatMaxDistance, *mBackground);
    return CurvedEnqueueTileForRendering(context, leaf, eyeCap, *mBackground);
}

void TileSelection::BuildNow(const Settings& settings) {
    StartList();
    Tile tile;
    while (NextWalkedTile(tile)) {
        // `Enqueue` stands left of `&&` so that it runs for each leaf; the other way round, the
        // first missing texture would keep later leaves off the list.
        if (tile.IsLeaf()) mBuild.all = Enqueue(tile, mBuild.eyeCap, settings) && mBuild.all;
    }
    mAllTexturesLoaded = mBuild.all;
    mBuild.phase = Phase::Idle;
}

void TileSelection::StartList() {
    mBackground->Clear();
    mBuild.phase = Phase::List;
    mBuild.all = true;
    mBuild.side = mFlat ? kMercatorSide : 0;
    mBuild.level = 0;
    mBuild.index = 0;
    mBuild.bucketCount = mTileSet.bucket(mBuild.side, 0).count;
    if (!mFlat) mBuild.eyeCap = EyeCap();
}

// Walks the levels of one side, then the next side, passing over empty buckets. After false the
// position lies past the last side, so `StartList` must run before another call.
bool TileSelection::NextWalkedTile(Tile& tile) {
    const int lastSide = mFlat ? kMercatorSide : kCubeSides - 1;
    while (mBuild.index >= mBuild.bucketCount) {
        if (++mBuild.level == kLevels) {
            mBuild.level = 0;
            if (++mBuild.side > lastSide) return false;
        }
        mBuild.index = 0;
        mBuild.bucketCount = mTileSet.bucket(mBuild.side, mBuild.level).count;
    }
    tile = mTileSet.bucket(mBuild.side, mBuild.level).tiles[mBuild.index++];
    return true;
}

// With `maxTilesPerFrame` 32, `handled` passes 0 to 32 and stops at 33, the 34th item. Insertions
// and walked tiles share the counter, so one batch can finish the tree and begin the list.
bool TileSelection::CountItem(const Settings& settings) {
    ++mItemsInLastBatch;
    const int handled = mBuild.frameTileCount++;
    if (handled <= settings.maxTilesPerFrame) return false;
    mBuild.frameTileCount = 0;
    return true;
}

bool TileSelection::ContinueBuild(const Settings& settings) {
    mItemsInLastBatch = 0;
    while (mBuild.phase == Phase::Tree) {
        if (mBuild.stack.empty()) {
            StartList();
            break;
        }
        const AddTile next = mBuild.stack.back();
        mBuild.stack.pop_back();
        addTileNonRecursive(mTileSet, next.tile, mBuild.stack, next.addNeighbors);
        if (CountItem(settings)) return false;
    }
    Tile tile;
    while (mBuild.phase == Phase::List) {
        if (!NextWalkedTile(tile)) {
            mAllTexturesLoaded = mBuild.all;
            mBuild.phase = Phase::Idle;
            break;
        }
        if (tile.IsLeaf()) mBuild.all = Enqueue(tile, mBuild.eyeCap, settings) && mBuild.all;
        if (CountItem(settings)) return false;
    }
    return true;
}

}  // namespace qlor::terrain
