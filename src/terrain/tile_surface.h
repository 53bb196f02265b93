#pragma once

#include <array>

#include "engine/math/math.h"
#include "terrain/tile_render_data.h"

/// Where a tile's grid points lie: the CPU form of what the terrain shaders and the collider do with a tile's nine
/// control points, and what the culling and the collider need of it.
///
/// Precision: single, in the planet-fixed axes, relative to the origin the control points were computed from (within
/// a few hundred kilometres of the eye, where a float keeps a few centimetres).
namespace qlor::terrain {

/// A tile's nine control positions (metres from the origin) and their unit vectors, in the order of
/// `TileRenderData::vertices`.
struct TileControlPoints {
    std::array<float3, kTilePoints> positions;
    std::array<float3, kTilePoints> directions;

    static TileControlPoints Of(const TileRenderData& record);
};

/// Weights of the nine control points at grid point (x, y), x along the columns and y down the rows, from tents
/// h0(t) = max(0, 1 - 2t), h1(t) = 1 - |2t - 1|, h2(t) = max(0, 2t - 1). They sum to 1; beyond [0, 1] they
/// extrapolate linearly.
std::array<float, kTilePoints> ControlWeights(const float2& grid);

/// Below this length the interpolated unit vector is pushed out onto the ellipsoid; the margin under 1 absorbs the
/// noise of single precision, so that a point already on it (a control point) stays exactly where it is.
inline constexpr float kBulgeLimit = 0.9999999f;

/// A grid point of the tile at `elevationMeters` above the ellipsoid: the weighted control positions, pushed out along
/// the interpolated unit vector W by (W ⊙ dims) × max(0, 0.9999999 - |S|), then raised along the surface normal.
/// Beside a coarser tile the control midpoint sits on the chord, so the edge interpolates straight between its corners,
/// exactly as the coarser tile's own edge does.
float3 PlaceTileVertex(const TileControlPoints& control, const float3& dims, const float2& grid,
                       float elevationMeters = 0);

/// An upright box in the scene.
struct TileBox {
    float3 center{0};
    float3 size{0};

    bool Contains(const float3& point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), size / 2.0f));
    }
};

/// Metres that the drawn surface can reach below and above the tile's control points along the scene's y: the lowest
/// and highest elevations that the box allows for.
inline constexpr float kBoxBelowMeters = 500;
inline constexpr float kBoxAboveMeters = 4000;

/// The culling box of a tile drawn at `translation` (scene metres, where the list's origin lies in the scene) with the
/// planet-fixed axes turned by `fixedToScene`. It holds the corners, the edge midpoints and the centre, widened by the
/// most the bulge can add between them (a coarse tile rises well above its corners), and stretched down by 500 m and up
/// by 4000 m for elevation.
TileBox CullingBox(const TileRenderData& record, const quaternion& fixedToScene, const float3& translation,
                   const float3& dims);
/// The same for a tile of the flat world, which does not bulge: its nine points, stretched as above.
TileBox FlatCullingBox(const TileRenderData& record, const quaternion& fixedToScene, const float3& translation);

/// Elevation textures: metres above the ellipsoid = 40 R + 0.15625 G - 480 A, with R and G the 8-bit channels (one
/// 16-bit number, R high, in steps of 0.15625 m) and A the alpha as a fraction; blue takes no part. Opaque texels lie
/// 480 m lower. Linear in the channels, so filtered channels decode to the filtered elevation.
inline constexpr float4 rgbaToElevationFactors{10200, 39.84375f, 0, -480};
inline constexpr float rgbaToElevationOffset = 0;
/// Texels of border round the 480 of the tile itself, in a 512-texel texture.
inline constexpr float elevationBorder = 16;
inline constexpr float elevationBorderScale = 0.9375f;
inline constexpr float elevationBorderOffset = 0.03125f;

/// The texture coordinate of grid point `grid` (x along the columns, y down the rows, 0 to 1 over a flat-world tile) in
/// a texture that `offsetScale` places over the tile (see `FlatTextureOffsetScale`); like the curved world's, v = 1 at
/// the tile's top edge.
inline float2 FlatTextureCoordinate(const float2& grid, const float4& offsetScale) {
    return {offsetScale.x + grid.x * offsetScale.z, 1 - (offsetScale.y + grid.y * offsetScale.w)};
}

/// Metres for channels given as fractions 0..1.
float RgbaToElevation(const float4& rgba);
/// Metres for a texel of 8-bit channels.
float RgbaToElevation(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
/// The texture coordinate of face coordinates `uv` in an elevation texture placed by `offsetScale` (see
/// `CurvedTextureOffsetScale`), inside its border.
float2 ElevationTextureCoordinate(const float2& uv, const float4& offsetScale);

}  // namespace qlor::terrain
