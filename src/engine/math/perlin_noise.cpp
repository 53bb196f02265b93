#include "engine/math/perlin_noise.h"

#include "engine/core/random.h"
#include "engine/math/math.h"

namespace qlor {
namespace {

/// The height at `point` of the tilted plane that belongs to a corner of the grid.
float Ramp(float2 corner, float2 point) {
    const auto bits = [](float whole) { return std::uint64_t{static_cast<std::uint32_t>(ToInt(whole))}; };
    Random random(bits(corner.x) << 32 | bits(corner.y));
    const float2 gradient{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    return dot(gradient, point - corner);
}

}  // namespace

float PerlinNoise(float x, float y) {
    const float2 point(x, y);
    const float2 cell = floor(point);
    const float2 t = point - cell;
    const float2 fade = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    const auto row = [&](float up) {
        return Lerp(Ramp(cell + float2(0, up), point), Ramp(cell + float2(1, up), point), fade.x);
    };
    return 0.5f + 0.5f * Lerp(row(0), row(1), fade.y);
}

}  // namespace qlor
