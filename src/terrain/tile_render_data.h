#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "foundation/geodesy/geoid.h"
#include "terrain/tile_set.h"

/// The records of the tiles to draw: for each visible leaf its nine surface points relative to an origin, their unit
/// vectors, the edges that border a coarser tile, and where its textures come from. Pure calculation: the records
/// name the textures they were given but know no graphics API.
///
/// Frames and precision: positions are computed in double precision in the planet-fixed frame, relative to the
/// origin of the build, and only then stored as floats (metres). Unit vectors are those of the sphere that the
/// ellipsoid is scaled from (planet-fixed position ⊘ `Geoid::dimensions`).
namespace qlor::terrain {

/// A cap of the unit sphere: every direction within `theta` radians of `normal`.
struct UnitSphereCap {
    double3 normal{0, 1, 0};
    double theta = 0;

    /// What can be seen from `position` (unit-sphere units) over the horizon of a sphere raised by `offset` (a
    /// fraction of its radius). An eye on or below the surface sees a horizon of 0: only its own nadir's cap.
    static UnitSphereCap AreaVisibleFrom(const double3& position, double offset);
    /// Round four unit vectors, widened by `offset`.
    static UnitSphereCap AreaContaining(const double3& n0, const double3& n1, const double3& n2, const double3& n3,
                                        double offset);
    static bool Intersects(const UnitSphereCap& a, const UnitSphereCap& b);
};

/// A tile's caps are widened by this, 2000 m over the mean radius, so that mountains are not culled too soon.
inline constexpr double kTileCapHeightOffset = 0.0003139224611520954;

/// A texture that a tile is drawn with, as the texture database hands it out. The drawing layer defines it; the
/// records only share its ownership, so that no purge frees a texture that a record still names.
class TileTexture;
enum class TileTextureType { COLOR, ELEVATION };
/// What the drawing layer computes once for a listed tile (on the compute path, its placed vertices). It belongs to the
/// record and is reused for the next tile that the record holds.
class TileComputeData;

/// What a texture lookup found for a tile: the tile whose texture it is (the tile itself or its nearest ancestor with
/// a loaded texture; `Tile::nullTile` when none), and whether that is the tile's own.
struct TextureMatch {
    std::shared_ptr<const TileTexture> texture;
    Tile found = Tile::nullTile;
    bool bestMatch = true;
};

struct TileRenderData;

/// Where the selection meets the rest of the terrain: textures and the drawing layer's per-tile preparation. The
/// defaults find nothing (which counts as matched: nothing is left to wait for) and prepare nothing.
class TileRenderHooks {
public:
    virtual ~TileRenderHooks() = default;
    virtual TextureMatch FindTexture(TileTextureType, const Tile&, bool forceLoad);
    /// Called for every curved-world record as soon as it is filled (on the compute path, the vertex dispatch).
    virtual void OnTileListed(TileRenderData&) {}
};

/// The nine points of a tile, in this order: corners top-left, top-right, bottom-right, bottom-left; midpoints of the
/// top, right, bottom and left edges (border bits 0 to 3); centre.
inline constexpr int kTilePoints = 9;
inline constexpr int kCenterPoint = 8;
/// Entries handed to the shaders: positions, unit vectors, and nine never written.
inline constexpr int kTileVectors = 27;

/// One listed tile. Records are created once with their list and reused for other tiles from build to build.
struct TileRenderData {
    /// 0 to 8: positions (metres, planet-fixed axes, from the list's origin), w = 1. 9 to 17: the unit vectors of the
    /// same points (curved world only), w = 1. 18 to 26: zero.
    std::array<float4, kTileVectors> vertices{};
    /// Bit d set when the same-level neighbour in direction d is absent: the tile across that edge is one level
    /// coarser, or there is none. It selects the tile mesh's submesh, whose bit 0 is the edge y = 0 (the mesh's
    /// "bottom"), which is this tile's top edge.
    int borderFlags = 0;
    TextureMatch color, elevation;
    /// (offset x, offset y, scale x, scale y) that place the tile inside each texture.
    float4 colorTextureOffsetScale{0};
    float4 elevationTextureOffsetScale{0};
    int cubeface = 0;  ///< Curved world only.
    int level = 0;     ///< Curved world only.
    Tile tile = Tile::nullTile;
    std::shared_ptr<TileComputeData> compute;

    /// Drops the compute data; the next preparation makes it anew.
    void FreeComputeResources() { compute.reset(); }

    float3 position(int point) const { return float3(vertices[point]); }
    float3 unitVector(int point) const { return float3(vertices[kTilePoints + point]); }
};

/// Records in a fixed array; clearing and discarding only move the count.
class TileRenderList {
public:
    static constexpr int MAX_TILES = 4096;

    TileRenderList() : mTiles(MAX_TILES) {}

    int count = 0;
    void Clear() { count = 0; }
    /// The next record, or null when the list is full.
    TileRenderData* Add() { return count < MAX_TILES ? &mTiles[count++] : nullptr; }
    void DiscardLastTile() { --count; }

    TileRenderData& operator[](int index) { return mTiles[index]; }
    const TileRenderData& operator[](int index) const { return mTiles[index]; }
    std::span<const TileRenderData> Listed() const { return {mTiles.data(), std::size_t(count)}; }
    /// Frees the compute data of every record, listed or not.
    void Dispose() {
        for (TileRenderData& record : mTiles) record.FreeComputeResources();
    }

private:
    std::vector<TileRenderData> mTiles;
};

/// The border bits of a tile in `set` (see `TileRenderData::borderFlags`).
int BorderFlags(const TileSet& set, const Tile& tile);

/// Where a tile lies in the texture of the tile `found` that stands in for it, on the curved world: (-c'/2^l',
/// (r' + 1)/2^l' - 1, 2^l', 2^l'), with the tile's own face coordinates mapped to 0..1 beforehand by the shader.
float4 CurvedTextureOffsetScale(const Tile& found);
/// The same on the flat world, relative to the drawn tile: ((c q - c' p)/p, (r q - r' p)/p, q/p, q/p) with q = 1/2^L
/// and p = 1/2^L'.
float4 FlatTextureOffsetScale(const Tile& tile, const Tile& found);

/// What a build needs besides the tiles: the planet, the origin of its list, and its texture hooks.
struct EnqueueContext {
    const Geoid& geoid;
    const TileSet& set;
    double3 origin{0};  ///< Planet-fixed metres: the positions of the list are relative to this.
    TileRenderHooks& hooks;
    bool forceTextureLoad = false;
};

/// Fills `record` for a curved-world leaf; false, with nothing written but the two matches, when the tile lies
/// beyond the horizon of `eyeCap`.
bool InitializeTileRenderData(const EnqueueContext& context, const Tile& tile, const UnitSphereCap& eyeCap,
                              bool testVisibility, TileRenderData& record);

/// Lists a curved-world leaf if it can be seen. Returns whether both textures were the tile's own; a tile culled as
/// invisible counts as matched and asks for no texture.
bool CurvedEnqueueTileForRendering(const EnqueueContext& context, const Tile& tile, const UnitSphereCap& eyeCap,
                                   TileRenderList& list);
/// Lists a flat-world leaf unless its corners' box, taken as a sphere round its centre, lies beyond `maxDistance`
/// metres of the origin. Returns whether both textures were the tile's own (true for a culled tile).
bool FlatEnqueueTileForRendering(const EnqueueContext& context, const Tile& tile, double maxDistance,
                                 TileRenderList& list);

}  // namespace qlor::terrain
