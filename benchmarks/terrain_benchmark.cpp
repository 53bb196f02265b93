#include <benchmark/benchmark.h>

#include "allocations/allocations.h"
#include "terrain/tile_mesh_geometry.h"
#include "terrain/tile_selection.h"

namespace qlor::terrain {
namespace {

double3 Cape(double height) { return Geoid::WGS84.GeodeticToEcef(-80.6944, 28.6149, height); }

/// A step that moves the eye into another seed tile, so that the tree is built anew and listed, at a radius.
void TreeRoundTheCape(benchmark::State& state) {
    TileSelection selection(Geoid::WGS84, false);
    const TileSelection::Settings settings{.seedRadius = int(state.range(0))};
    const double3 eyes[2] = {Cape(0), Cape(0) + double3(0, 0, 20000)};
    int step = 0;
    selection.Subdivide(eyes[1], settings);
    uint64_t allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        const uint64_t before = AllocationCount();
        selection.Subdivide(eyes[step++ % 2], settings);
        allocations += AllocationCount() - before;
    }
    state.counters["tiles"] = selection.Tiles().TileCount();
    state.counters["listed"] = selection.BackgroundList().count;
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(TreeRoundTheCape)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

/// A step whose seed has not changed: only the leaves are listed again.
void ListRoundTheCape(benchmark::State& state) {
    TileSelection selection(Geoid::WGS84, false);
    const TileSelection::Settings settings{.seedRadius = 3};
    selection.Subdivide(Cape(0), settings);
    for ([[maybe_unused]] auto _ : state) selection.Subdivide(Cape(0), settings);
    state.counters["listed"] = selection.BackgroundList().count;
}
BENCHMARK(ListRoundTheCape)->Unit(benchmark::kMicrosecond);

void TileMesh(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(TileMeshGeometry(int(state.range(0))));
}
BENCHMARK(TileMesh)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qlor::terrain
