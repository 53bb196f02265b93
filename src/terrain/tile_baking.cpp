/*
 * Names tile images, encodes heights as texels and fills a tile's texture by calling a sampler at
 * each texel centre. The sampler receives face coordinates, so it needs to know nothing of tiles
 * or borders.
 */
#include "terrain/tile_baking.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace qlor::terrain {

namespace {

constexpr double kStepMetres = 0.15625;
constexpr double kOpaqueOffsetMetres = 480;

}  // namespace

std::string TileAssetName(const Tile& tile, bool elevation) {
    return Format("cube/{0}/{1}/{2}/{3}/{4}.png", tile.side, tile.level, tile.row, tile.column,
                  elevation ? "elevation" : "color");
}

Color32 ElevationToRgba(double metres) {
    const bool below = metres < 0;
    // 300 m is 1920 steps, stored as red 7 and green 128, since 7 x 256 + 128 = 1920.
    const double steps = std::round((below ? metres + kOpaqueOffsetMetres : metres) / kStepMetres);
    // Clamped before the cast, as a negative double has no defined unsigned value.
    const auto number = static_cast<unsigned>(std::clamp(steps, 0.0, 65535.0));
    return {std::uint8_t(number >> 8), std::uint8_t(number & 255), 0, std::uint8_t(below ? 255 : 0)};
}

double2 TexelFaceCoordinates(const Tile& tile, int x, int y, int size, int border) {
    const double inside = size - 2 * border;
    const double cells = double(1u << tile.level);
    // Border texels fall outside the tile: with size 512 and border 16, x = 0 lies 15.5 / 480 of a
    // tile left of its edge.
    const double across = (tile.column + (x + 0.5 - border) / inside) / cells;
    const double down = (tile.row + (y + 0.5 - border) / inside) / cells;
    return {across * 2 - 1, 1 - down * 2};
}

Image SampleTile(const Tile& tile, int size, int border, const std::function<Color32(const double2& uv)>& texel) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            image.At(x, size - 1 - y) = texel(TexelFaceCoordinates(tile, x, y, size, border));
    }
    return image;
}

}  // namespace qlor::terrain
