#include <benchmark/benchmark.h>

#include "sky/astronomy.h"
#include "sky/scatter.h"
#include "terrain/atmospheric_light.h"

namespace qlor {
namespace {

/// The light sampling of one frame: the sun's colour and the 57 rays of the ambient cube, at 3 km by day.
void AtmosphericLightSample(benchmark::State& state) {
    terrain::AtmosphericLight light;
    const float3 p(0, Scatter::Rg + 3000, 0), sun = glm::normalize(float3(0.4f, 0.8f, 0.2f));
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(light.Sample(p, sun, Scatter::Rg));
}
BENCHMARK(AtmosphericLightSample);

/// One segment of five samples, as each ambient ray takes it.
void ScatterSegment(benchmark::State& state) {
    const float3 p(0, Scatter::Rg + 3000, 0), end(40'000, Scatter::Rg, 0),
        sun = glm::normalize(float3(0.4f, 0.8f, 0.2f));
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(Scatter::computeAtmosphereGround(p, end, sun));
}
BENCHMARK(ScatterSegment);

/// The sun's and the moon's Kepler solutions and the moon's perturbations, as each frame's sky needs them.
void SunAndMoonPositions(benchmark::State& state) {
    double t = 7.7e8;
    double3 sun, moon;
    for ([[maybe_unused]] auto _ : state) {
        Astronomy::ComputeKepler(t += 1.0 / 72, sun, moon);
        benchmark::DoNotOptimize(moon);
    }
}
BENCHMARK(SunAndMoonPositions);

}  // namespace
}  // namespace qlor
