#pragma once

#include <functional>
#include <string>

#include "engine/math/math.h"
#include "engine/render/image.h"
#include "terrain/tile.h"

/// How tile textures are written, for the tile baker and for tests that read baked tiles back. The database finds them
/// by their asset names; the terrain decodes the elevation texels with `RgbaToElevation` (tile_surface.h).
namespace qlor::terrain {

/// Texels along a side of an elevation texture: 480 over the tile and 16 of border on each side.
inline constexpr int kElevationTextureSize = 512;
/// Texels along a side of a colour texture, which has no border. With mipmaps it counts 349524 bytes and an
/// elevation texture 1 MiB, so the 120 tiles listed near the ground take 161 MiB of the cache's 256.
inline constexpr int kColorTextureSize = 256;

/// "cube/<side>/<level>/<row>/<column>/color.png", or elevation.png.
std::string TileAssetName(const Tile& tile, bool elevation);

/// The texel for `metres` above the ellipsoid: transparent from 0 up to 10239.84 m, opaque (480 m lower) from -480 m
/// up to 0, in steps of 0.15625 m; clamped beyond that. Blue is 0.
Color32 ElevationToRgba(double metres);

/// Face coordinates (u, v) of the centre of texel (x, y) of a tile's texture, counted from its top left, in a texture
/// of `size` texels with `border` of them outside the tile on each side.
double2 TexelFaceCoordinates(const Tile& tile, int x, int y, int size, int border);

/// A tile's texture of `size` texels, sampled at each texel centre by `texel(u, v)`. Image row 0 is the bottom, so
/// the tile's top row is written first to the file.
Image SampleTile(const Tile& tile, int size, int border, const std::function<Color32(const double2& uv)>& texel);

}  // namespace qlor::terrain
