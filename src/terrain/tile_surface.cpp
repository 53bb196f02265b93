/*
 * Computes points on a tile's surface from its nine control points, together with the boxes that
 * enclose it and the decoding of its elevation texels. `PlaceTileVertex` blends the control points
 * by `ControlWeights`, pushes the result out and raises it; the culling boxes bound that blend
 * without evaluating it. Nothing here keeps state, but the weights must stay in the order of the
 * control points.
 */
#include "terrain/tile_surface.h"

#include <algorithm>
#include <cmath>

namespace qlor::terrain {
namespace {

float Tent0(float t) { return std::max(0.0f, 1 - 2 * t); }
float Tent1(float t) { return 1 - std::abs(2 * t - 1); }
float Tent2(float t) { return std::max(0.0f, 2 * t - 1); }

}  // namespace

TileControlPoints TileControlPoints::Of(const TileRenderData& record) {
    TileControlPoints control;
    for (int point = 0; point < kTilePoints; ++point) {
        control.positions[point] = record.position(point);
        control.directions[point] = record.unitVector(point);
    }
    return control;
}

// Points 0 to 3 are the corners clockwise from (0, 0), 4 to 7 the edge midpoints from the y = 0
// edge on, and 8 the centre. At grid (0.25, 0) the tents give x0 = x1 = 0.5 and y0 = 1, so points
// 0 and 4 weigh 0.5 each.
std::array<float, kTilePoints> ControlWeights(const float2& grid) {
    const float x0 = Tent0(grid.x), x1 = Tent1(grid.x), x2 = Tent2(grid.x);
    const float y0 = Tent0(grid.y), y1 = Tent1(grid.y), y2 = Tent2(grid.y);
    return {y0 * x0, y0 * x2, y2 * x2, y2 * x0, y0 * x1, y1 * x2, y2 * x1, y1 * x0, y1 * x1};
}

float3 PlaceTileVertex(const TileControlPoints& control, const float3& dims, const float2& grid,
                       float elevationMeters) {
    const auto weights = ControlWeights(grid);
    float3 position{0}, direction{0};
    for (int point = 0; point < kTilePoints; ++point) {
        position += control.positions[point] * weights[point];
        direction += control.directions[point] * weights[point];
    }
    // Blending unit vectors shortens them: (0.6, 0.8, 0) and (-0.6, 0.8, 0) average to length 0.8,
    // which leaves a push of about 0.2 times `dims` along `unit`.
    const float bulge = std::max(0.0f, kBulgeLimit - glm::length(direction));
    const float3 unit = glm::normalize(direction);
    const float3 normal = glm::normalize(unit / dims);
    return position + unit * dims * bulge + normal * elevationMeters;
}

namespace {

/// The box of the control points in the scene, widened by `bulge` and stretched for elevation.
TileBox BoxOfControlPoints(const TileRenderData& record, const quaternion& fixedToScene, const float3& translation,
                           float bulge) {
    float3 low = fixedToScene * record.position(0), high = low;
    for (int point = 0; point < kTilePoints; ++point) {
        const float3 scene = fixedToScene * record.position(point);
        low = glm::min(low, scene);
        high = glm::max(high, scene);
    }
    // Only y takes the elevation margins, and unevenly, so they lift the box's centre by (4000 -
    // 500) / 2 = 1750 m.
    low -= float3(bulge, bulge + kBoxBelowMeters, bulge);
    high += float3(bulge, bulge + kBoxAboveMeters, bulge);
    return {translation + (low + high) / 2.0f, high - low};
}

}  // namespace

TileBox CullingBox(const TileRenderData& record, const quaternion& fixedToScene, const float3& translation,
                   const float3& dims) {
    // Between the control points the surface is their weighted sum pushed out by the bulge. The weights are never
    // negative inside the tile, so the sum stays within the points' box, and its unit vector no shorter than its
    // least projection on the centre's: that bounds the push.
    const float3 center = record.unitVector(kCenterPoint);
    float nearest = 1;
    for (int point = 0; point < kTilePoints; ++point) {
        nearest = std::min(nearest, glm::dot(center, record.unitVector(point)));
    }
    // The largest axis bounds the push whichever way the tile is turned: `nearest` 0.99 with a
    // largest axis of 6,400,000 m widens the box by 64,000 m on each side.
    const float bulge = std::max(0.0f, 1 - nearest) * std::max({dims.x, dims.y, dims.z});
    return BoxOfControlPoints(record, fixedToScene, translation, bulge);
}

TileBox FlatCullingBox(const TileRenderData& record, const quaternion& fixedToScene, const float3& translation) {
    return BoxOfControlPoints(record, fixedToScene, translation, 0);
}

float RgbaToElevation(const float4& rgba) { return glm::dot(rgbaToElevationFactors, rgba) + rgbaToElevationOffset; }

// The bytes 25, 64, 0, 255 decode to 40 × 25 + 0.15625 × 64 - 480 = 530 m.
float RgbaToElevation(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return RgbaToElevation(float4(r, g, b, a) / 255.0f);
}

float2 ElevationTextureCoordinate(const float2& uv, const float4& offsetScale) {
    return ((uv * 0.5f + 0.5f) + float2(offsetScale)) * float2(offsetScale.z, offsetScale.w) * elevationBorderScale +
           elevationBorderOffset;
}

}  // namespace qlor::terrain
