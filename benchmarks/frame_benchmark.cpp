/*
 * Times whole engine frames over 2,000 objects that each carry one component with empty callbacks,
 * so the figure shows what the engine spends on reaching them.
 */
#include <benchmark/benchmark.h>

#include "allocations/allocations.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace qlor {
namespace {

/// Is called in all three phases, and does nothing.
class Idle : public Component {
    void OnFixedStep() override {}
    void OnUpdate() override {}
    void OnLateUpdate() override {}
};

void FrameOf2000IdleComponents(benchmark::State& state) {
    // Declared before the engine, so it is destroyed after the engine that uses it.
    const TemporaryFolder data;
    Engine engine({.dataFolder = data.Get()});
    for (int i = 0; i < 2000; ++i) SceneObject::Create("idle").Add<Idle>();
    // One frame runs untimed, which keeps first-frame work out of both the time and the count.
    engine.RunFrame();

    const auto before = AllocationCount();
    for ([[maybe_unused]] auto _ : state) engine.RunFrame();
    const auto allocations = AllocationCount() - before;
    // A total over the whole run, not a figure per frame.
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(FrameOf2000IdleComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qlor
