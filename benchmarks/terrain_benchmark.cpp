#include <benchmark/benchmark.h>

#include "allocations/allocations.h"
#include "engine/render/resources/texture.h"
#include "terrain/terrain_collider.h"
#include "terrain/tile_addressing.h"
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

/// The collider's 49 vertices for a level-13 tile at the Cape, raised by a 512-texel elevation texture of its parent,
/// as when the eye crosses into another collider tile.
void ColliderAtTheCape(benchmark::State& state) {
    std::vector<std::uint8_t> texels(std::size_t(512 * 512 * 4));
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = std::uint8_t(i * 7 % 251);
    const Texture elevation(512, 512, std::move(texels), {.format = TextureFormat::Rgba8});
    const Tile tile = GetTileAt(Geoid::WGS84, false, Cape(0), 13);
    CollisionMesh mesh;
    uint64_t allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        const uint64_t before = AllocationCount();
        mesh.Update(Geoid::WGS84.dimensions, tile, Cape(0), &elevation, tile.parent());
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(mesh.Vertices().data());
    }
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(ColliderAtTheCape)->Unit(benchmark::kMicrosecond);

void TileMesh(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(TileMeshGeometry(int(state.range(0))));
}
BENCHMARK(TileMesh)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qlor::terrain
