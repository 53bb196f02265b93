// Writes the moon's surface: the whole-moon map of the package marble-qt-data (equirectangular, longitude 0 in the
// middle, north up) reduced by a box filter to sky/moon.png, small enough for the moon's few hundred pixels.

#include <filesystem>

#include "bake/common/recipe.h"
#include "engine/core/error.h"
#include "engine/render/image.h"

namespace {

const std::filesystem::path kMoonFile = "/usr/share/marble/data/maps/moon/clementine/clementine.jpg";
constexpr int kWidth = 1024;
constexpr int kHeight = 512;

/// The mean of the source texels that fall into each texel of the smaller image.
qlor::Image Reduce(const qlor::Image& source, int width, int height) {
    qlor::Image result(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * source.height / height, y1 = std::max(y0 + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source.width / width, x1 = std::max(x0 + 1, (x + 1) * source.width / width);
            int sum[3] = {0, 0, 0}, count = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx, ++count) {
                    const qlor::Color32 c = source.At(sx, sy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            }
            const auto mean = [&](int s) { return static_cast<std::uint8_t>((s + count / 2) / count); };
            result.At(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), 255};
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        if (!std::filesystem::exists(kMoonFile)) {
            throw qlor::FileError("{0} is missing: install the package marble-qt-data", kMoonFile.string());
        }
        SavePng(Reduce(qlor::LoadImage(kMoonFile), kWidth, kHeight), folders.output / "moon.png");
    });
}
