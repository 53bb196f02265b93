/*
 * Turns a leaf tile into a draw record, for the curved or the flat world. Both enqueue functions
 * take a record from the list first and hand it back if the tile is culled: the curved one
 * compares spherical caps round the tile and the eye, the flat one measures distance from the
 * list's origin. Textures are looked up only for tiles that survive, and the match found then
 * fixes the offset and scale into the texture. Border flags come from the tile set, so its
 * neighbouring tiles must already be in place when a tile is enqueued.
 */
#include "terrain/tile_render_data.h"

#include <algorithm>
#include <cmath>

#include "terrain/tile_addressing.h"

namespace qlor::terrain {
namespace {

/// Both arc cosines meet rounding just outside [-1, 1], and an eye below the surface far outside.
double ClampedArcCosine(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

/// Edge e of a tile runs from corner e to corner e + 1 (mod 4), and its midpoint is point 4 + e.
constexpr int kEdges = 4;

float4 WithUnitW(const double3& v) { return float4(float3(v), 1); }

void FindTextures(const EnqueueContext& context, const Tile& tile, bool forceLoad, TileRenderData& record) {
    record.color = context.hooks.FindTexture(TileTextureType::COLOR, tile, forceLoad);
    record.elevation = context.hooks.FindTexture(TileTextureType::ELEVATION, tile, forceLoad);
}

bool BothMatched(const TileRenderData& record) { return record.color.bestMatch && record.elevation.bestMatch; }

}  // namespace

// The horizon lies where the line of sight touches the sphere, at an angle whose cosine is 1 / r.
// With r = 2 and no offset that is acos(0.5), or 60 degrees; an offset lowers the cosine and
// widens the cap. `position` must not be zero, as it is divided by its length.
UnitSphereCap UnitSphereCap::AreaVisibleFrom(const double3& position, double offset) {
    const double r = glm::length(position);
    return {position / r, ClampedArcCosine((1 / r) / (1 + offset))};
}

UnitSphereCap UnitSphereCap::AreaContaining(const double3& n0, const double3& n1, const double3& n2, const double3& n3,
                                            double offset) {
    const double3 normal = glm::normalize(n0 + n1 + n2 + n3);
    // The smallest cosine belongs to the farthest corner, so the cap reaches all four.
    const double nearest =
        std::min({glm::dot(normal, n0), glm::dot(normal, n1), glm::dot(normal, n2), glm::dot(normal, n3)});
    return {normal, ClampedArcCosine(nearest / (1 + offset))};
}

// Two caps meet when their centres are no farther apart than their radii together; caps that just
// touch count as meeting. Both normals must have unit length, or the dot product is no cosine.
bool UnitSphereCap::Intersects(const UnitSphereCap& a, const UnitSphereCap& b) {
    return ClampedArcCosine(glm::dot(a.normal, b.normal)) <= a.theta + b.theta;
}

TextureMatch TileRenderHooks::FindTexture(TileTextureType, const Tile&, bool) { return {}; }

// Missing neighbours in directions 0 and 3, for example, give 1 + 8 = 9.
int BorderFlags(const TileSet& set, const Tile& tile) {
    int flags = 0;
    for (int direction = 0; direction < kDirections; ++direction) {
        if (!set.hasNeighbor(tile, direction)) flags |= 1 << direction;
    }
    return flags;
}

// The offset is in face units and fits a coordinate that is shifted before it is scaled. With s =
// 1/4, column 1 and row 3 the result is (-0.25, 0, 4, 4): x from 0.25 to 0.5 becomes 0 to 1.
float4 CurvedTextureOffsetScale(const Tile& found) {
    if (found.level < 0) return {0, 0, 1, 1};
    const float s = found.size();
    return {-s * float(found.column), s + s * float(found.row) - 1, 1 / s, 1 / s};
}

// Here the offset is in units of the found texture, so it is added after scaling. With q = 1/8,
// column 5, row 2 and a found tile with p = 1/2, column 1, row 0, the result is (0.25, 0.5, 0.25,
// 0.25).
float4 FlatTextureOffsetScale(const Tile& tile, const Tile& found) {
    if (found.level < 0) return {0, 0, 1, 1};
    const float q = tile.size(), p = found.size();
    return {(float(tile.column) * q - float(found.column) * p) / p, (float(tile.row) * q - float(found.row) * p) / p,
            q / p, q / p};
}

bool InitializeTileRenderData(const EnqueueContext& context, const Tile& tile, const UnitSphereCap& eyeCap,
                              bool testVisibility, TileRenderData& record) {
    const double3& dims = context.geoid.dimensions;
    const TileBounds bounds = FaceBounds(tile);
    const std::array<double3, kEdges> cube = {cubeCoordinates(tile.side, {bounds.left, bounds.top}),
                                              cubeCoordinates(tile.side, {bounds.right, bounds.top}),
                                              cubeCoordinates(tile.side, {bounds.right, bounds.bottom}),
                                              cubeCoordinates(tile.side, {bounds.left, bounds.bottom})};
    std::array<double3, kTilePoints> unit;
    for (int corner = 0; corner < kEdges; ++corner) unit[corner] = UnitVectorOf(cube[corner], dims);

    if (testVisibility) {
        const auto cap = UnitSphereCap::AreaContaining(unit[0], unit[1], unit[2], unit[3], kTileCapHeightOffset);
        if (!UnitSphereCap::Intersects(cap, eyeCap)) {
            // Records are reused, so an earlier tile's unmatched flags could otherwise remain.
            record.color.bestMatch = record.elevation.bestMatch = true;
            return false;
        }
    }

    // Beside a coarser tile the midpoint stays on the chord between the corners, where the coarser tile's own edge
    // runs, so that the two meet without a crack.
    const int borderFlags = BorderFlags(context.set, tile);
    for (int edge = 0; edge < kEdges; ++edge) {
        const int a = edge, b = (edge + 1) % kEdges;
        // A chord's midpoint lies inside the sphere, so this vector is shorter than 1 and must not
        // be normalized, which would lift it off the coarser edge.
        unit[kEdges + edge] =
            (borderFlags & (1 << edge)) ? (unit[a] + unit[b]) / 2.0 : UnitVectorOf(cube[a] + cube[b], dims);
    }
    unit[kCenterPoint] = UnitVectorOf(cube[0] + cube[1] + cube[2] + cube[3], dims);

    for (int point = 0; point < kTilePoints; ++point) {
        // The origin is subtracted while still in double precision: at planet-radius distances
        // neighbouring floats are half a metre apart.
        record.vertices[point] = WithUnitW(unit[point] * dims - context.origin);
        record.vertices[kTilePoints + point] = WithUnitW(unit[point]);
    }
    record.borderFlags = borderFlags;
    FindTextures(context, tile, context.forceTextureLoad, record);
    record.colorTextureOffsetScale = CurvedTextureOffsetScale(record.color.found);
    record.elevationTextureOffsetScale = CurvedTextureOffsetScale(record.elevation.found);
    record.level = tile.level;
    record.cubeface = tile.side;
    record.tile = tile;
    // Comes last because the hook is given the whole record, including border flags, textures and
    // their offsets.
    context.hooks.OnTileListed(record);
    return true;
}

bool CurvedEnqueueTileForRendering(const EnqueueContext& context, const Tile& tile, const UnitSphereCap& eyeCap,
                                   TileRenderList& list) {
    TileRenderData* record = list.Add();
    // With a full list the tile is dropped and reported as matched.
    if (!record) return true;
    if (!InitializeTileRenderData(context, tile, eyeCap, true, *record)) {
        list.DiscardLastTile();
        return true;
    }
    return BothMatched(*record);
}

bool FlatEnqueueTileForRendering(const EnqueueContext& context, const Tile& tile, double maxDistance,
                                 TileRenderList& list) {
    const int borderFlags = BorderFlags(context.set, tile);
    TileRenderData* record = list.Add();
    if (!record) return true;

    // Columns run from -m to m along x, while rows run from m down to -m along z. At level 1, tile
    // (0, 0) spans x from -m to 0 and z from m to 0.
    const double m = context.geoid.mercatorSize, n = double(1u << tile.level);
    const double left = m * (2 * tile.column / n - 1), right = m * (2 * (tile.column + 1) / n - 1);
    const double top = m * (2 * (n - tile.row) / n - 1), bottom = m * (2 * (n - tile.row - 1) / n - 1);
    const double middleX = (left + right) / 2, middleZ = (top + bottom) / 2;
    const double2 points[kTilePoints] = {{left, top},       {right, top},    {right, bottom},
                                         {left, bottom},    {middleX, top},  {right, middleZ},
                                         {middleX, bottom}, {left, middleZ}, {middleX, middleZ}};
    for (int point = 0; point < kTilePoints; ++point) {
        record->vertices[point] = WithUnitW(double3(points[point].x, 0, points[point].y) - context.origin);
    }
    record->borderFlags = borderFlags;

    float3 low = record->position(0), high = low;
    for (int corner = 1; corner < kEdges; ++corner) {
        low = glm::min(low, record->position(corner));
        high = glm::max(high, record->position(corner));
    }
    // Centre distance less half the diagonal is the nearest the enclosing sphere comes to the
    // origin. A box from (3000, 0, 0) to (4000, 0, 1000) gives about 3536 - 707 = 2829, so it is
    // culled at a limit of 2800 but kept at 2900.
    if (glm::length((high + low) / 2.0f) - glm::length(high - low) / 2 > maxDistance) {
        list.DiscardLastTile();
        return true;
    }

    FindTextures(context, tile, false, *record);
    record->colorTextureOffsetScale = FlatTextureOffsetScale(tile, record->color.found);
    record->elevationTextureOffsetScale = FlatTextureOffsetScale(tile, record->elevation.found);
    record->tile = tile;
    return BothMatched(*record);
}

}  // namespace qlor::terrain
