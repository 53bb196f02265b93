#pragma once

#include <vector>

#include "foundation/geodesy/geoid.h"
#include "terrain/tile_render_data.h"
#include "terrain/tile_set.h"

namespace qlor::terrain {

/// The tiles to draw, chosen around the eye every physics step: the restricted quadtree round a seed tile under the
/// eye, and two lists of visible leaves. The background list is built while the front list is drawn; the next step
/// swaps them, with the planet-fixed origin that the new front list's positions are relative to.
///
/// A build runs at once, or spread over frames (`subdivideOnCoroutine`): then `Subdivide` runs its first batch and
/// whoever owns the selection calls `ContinueBuild` once a frame until it reports the end. It knows no scene and no
/// graphics API: textures and per-tile preparation come through `TileRenderHooks`.
///
/// Precision: the eye and the origins are planet-fixed metres in double precision; the listed positions are floats
/// relative to `currentSubdivisionOrigin()`.
class TileSelection {
public:
    /// The terrain's tuning fields that a build reads.
    struct Settings {
        int seedRadius = 3;  ///< Rings of same-level neighbours round the seed; limited to 0 to `kMaxSeedRadius`.
        bool subdivideOnCoroutine = false;
        int maxTilesPerFrame = 32;  ///< A frame of a spread build handles this many items and two more.
        bool forceTextureLoad = false;
    };
    /// Beyond this a seed's bucket can overflow its 128 tiles.
    static constexpr int kMaxSeedRadius = 6;
    /// On the flat world leaves farther than this (metres) are not listed.
    static constexpr double kFlatMaxDistance = 100000;

    /// `hooks`, when given, must outlive the selection.
    TileSelection(const Geoid& geoid, bool flat, TileRenderHooks* hooks = nullptr);

    /// Swaps in the list the last build finished, unless a spread build is still running, and starts the next build
    /// round the tile under `eye` (planet-fixed metres). A spread build still running goes on when `settings` still
    /// asks for one; otherwise it is stopped, its seed forgotten (its tree may be half built) and the front list kept
    /// for this step, and the list is built again at once.
    void Subdivide(const double3& eye, const Settings& settings);
    /// One frame's batch of a spread build; true when no build is left running.
    bool ContinueBuild(const Settings& settings);
    bool BuildRunning() const { return mBuild.phase != Phase::Idle; }
    /// Items (insertions popped, tiles walked) that the last batch handled.
    int ItemsInLastBatch() const { return mItemsInLastBatch; }

    const TileRenderList& FrontList() const { return *mFront; }
    const TileRenderList& BackgroundList() const { return *mBackground; }
    const double3& currentSubdivisionOrigin() const { return mCurrentOrigin; }
    const TileSet& Tiles() const { return mTileSet; }
    const Tile& SeedTile() const { return mSeedTile; }
    /// Whether every leaf of the last finished build had its own colour and elevation texture.
    bool allTexturesLoaded() const { return mAllTexturesLoaded; }

private:
    enum class Phase { Idle, Tree, List };
    /// A spread build between frames: where its tree insertions or its walk over the buckets stand.
    struct Build {
        Phase phase = Phase::Idle;
        std::vector<AddTile> stack;
        int side = 0, level = 0, index = 0, bucketCount = 0;
        UnitSphereCap eyeCap;
        bool all = true;
        int frameTileCount = 0;
    };

    /// Stores the seed and radius and clears the tiles when either changed; true then.
    bool TakeSeed(const Tile& seed, int radius);
    void BuildNow(const Settings& settings);
    void StartList();
    bool Enqueue(const Tile& leaf, const UnitSphereCap& eyeCap, const Settings& settings);
    UnitSphereCap EyeCap() const;
    /// Counts one handled item; true when the frame's share is used up.
    bool CountItem(const Settings& settings);
    /// The next tile of the walk, or false at its end.
    bool NextWalkedTile(Tile& tile);

    Geoid mGeoid;
    bool mFlat;
    TileRenderHooks mNoHooks;
    TileRenderHooks& mHooks;

    TileSet mTileSet;
    TileRenderList mLists[2];
    TileRenderList* mFront = &mLists[0];
    TileRenderList* mBackground = &mLists[1];
    double3 mCurrentOrigin{0};
    double3 mBackgroundOrigin{0};
    Tile mSeedTile = Tile::nullTile;
    int mSeedRadius = -1;
    bool mAllTexturesLoaded = false;

    Build mBuild;
    int mItemsInLastBatch = 0;
};

}  // namespace qlor::terrain
