/*
 * Times the renderer's processor-side work for a frame of many small draws that share one mesh,
 * material and texture but set their own properties. Each frame queues every draw first, then
 * opens a view on the target, draws the scene and closes both view and frame. The same renderer
 * serves all frames.
 */
#include <benchmark/benchmark.h>

#include "allocations/allocations.h"
#include "engine/render/renderer.h"
#include "engine/render/resources/compute_buffer.h"
#include "engine/render/resources/shapes.h"

namespace qlor {
namespace {

/// A frame of 1,000 draws with a block like a terrain tile's, queued, culled, sorted and played on the back end that
/// does nothing.
void QueuedDraws(benchmark::State& state) {
    constexpr int kDraws = 1000;
    // Made once, outside the frame, so the loop works with ready ids instead of names.
    const UniformId points = "_P", index = "_StartIndex", offset = "_ColorOffsetScale";
    const auto mesh = std::make_shared<Mesh>(MakeQuad());
    const auto material = MakeUnlitMaterial(kWhite);
    const auto texture = std::make_shared<Texture>(Image(1, 1));
    const std::vector<float4> corners(27, float4(1));
    RenderTexture target({.width = 1280, .height = 720});
    Renderer renderer;
    PropertyBlock block;
    block.SetBuffer("_VertexBuffer", std::make_shared<ComputeBuffer>(1, 48));

    const auto drawFrame = [&] {
        DrawOptions options{.properties = &block};
        for (int draw = 0; draw < kDraws; ++draw) {
            block.SetVectors(points, corners);
            block.SetInt(index, draw);
            block.SetVector(offset, float4(1));
            block.SetTexture(kMainTexture, texture);
            // Scatters the depths so that the draws are not queued in sorted order: draws 0, 1, 2
            // and 3 get z 1, 390, 779 and 171. The values stay within 1 to 997, and only the last
            // three draws repeat earlier ones.
            options.matrix[3].z = float(1 + draw * 389 % 997);
            renderer.Queue(mesh, material, options);
        }
        renderer.BeginView({.target = &target});
        renderer.DrawScene();
        renderer.EndView();
        renderer.EndFrame();
    };

    // An untimed frame first, so that buffers grown on first use are not counted.
    drawFrame();
    uint64_t allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        const uint64_t before = AllocationCount();
        drawFrame();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = double(allocations);
    // Taken from the last frame alone, while the allocations add up over all timed frames.
    state.counters["draws"] = renderer.LastFrame().drawCalls;
}
BENCHMARK(QueuedDraws)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlor
