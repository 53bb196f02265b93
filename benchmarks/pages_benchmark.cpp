/*
 * Measures the cockpit pages in two ways. The tessellation cases call a page directly with fixed
 * instrument values, without an engine, and report the size of the queue it fills. The frame case
 * puts the multi-function page into a running engine and times everything a frame does with it.
 * All of them do their first work before the allocation count is read.
 */
#include <benchmark/benchmark.h>

#include "allocations/allocations.h"
#include "displays/analog_page.h"
#include "displays/multi_function_page.h"
#include "engine/engine.h"
#include "engine/render/components/camera.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

/// The instruments on the outer glideslope at 8,000 ft.
PrimaryFlightDisplay OnTheGlideslope() {
    PrimaryFlightDisplay values;
    values.Heading = 238.3f;
    values.Pitch = -16.6f;
    values.Roll = -0.4f;
    values.Velocity = values.KEAS = 299.6f;
    values.Alpha = 3.8f;
    values.Beta = 0.1f;
    values.Altitude = 7978;
    values.AltASL = 10230;
    values.Acceleration = 1.02f;
    values.AltitudeDot = -204.5f;
    values.AltitudeDoubleDot = 1.3f;
    values.Mach = 0.58f;
    values.glideslopeError = 0.12f;
    values.bankError = -0.05f;
    values.Throttle = "AUTO";
    return values;
}

// A template, so that both page types go through the same steps; a page needs only Animate,
// Current, TessellateNow and Queue.
template <class Page>
void BuildPage(benchmark::State& state, Page& page) {
    // Animation is off and the values are set once, before the first tessellation, so the loop
    // itself changes no input.
    page.Animate = false;
    page.Current = OnTheGlideslope();
    page.TessellateNow();

    const auto before = AllocationCount();
    for ([[maybe_unused]] auto _ : state) {
        page.TessellateNow();
        benchmark::DoNotOptimize(page.Queue().vertices.data());
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
    state.counters["commands"] = static_cast<double>(page.Queue().Commands().size());
    // The list holds three entries for each triangle, so 300 entries count as 100 triangles.
    state.counters["triangles"] = static_cast<double>(page.Queue().triangles.size()) / 3;
}

// The glyphs get a null material: these cases only tessellate and never submit a draw. The frame
// case below builds its own atlas with a real material.
std::shared_ptr<const glyph::GlyphsDefinition> Atlas() {
    return std::make_shared<const glyph::GlyphsDefinition>(glyph::CockpitGlyphs(nullptr));
}

void MultiFunctionPageOnTheGlideslope(benchmark::State& state) {
    MultiFunctionPage page({.glyphs = Atlas()}, {});
    BuildPage(state, page);
}

void AnalogPageOnTheGlideslope(benchmark::State& state) {
    AnalogPage page({.glyphs = Atlas()}, {});
    BuildPage(state, page);
}

/// Frames of an engine that runs only the multi-function page, with its meshes, on the do-nothing back end: the page's
/// whole cycle, from taking the values to drawing, on the main thread.
void MultiFunctionPageFrames(benchmark::State& state) {
    const TemporaryFolder data;
    Engine engine({.dataFolder = data.Get()});
    SceneObject& object = SceneObject::Create("Page");
    // The camera renders into a small texture of its own, and its culling mask of 0 selects no
    // layer.
    object.Add<Camera>(
        {.cullingMask = 0, .target = std::make_shared<RenderTexture>(RenderTextureOptions{.width = 64, .height = 64})});
    auto atlas = std::make_shared<glyph::GlyphsDefinition>(glyph::CockpitGlyphs(MakeUnlitMaterial(kWhite)));
    const auto material = MakeUnlitMaterial(kWhite);
    // One triangle stands in for all four meshes, and one material for all four materials, so the
    // cost of detailed geometry stays out of the result.
    const auto mesh =
        std::make_shared<Mesh>(MeshData{.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .indices = {0, 1, 2}});
    MultiFunctionPage& page = object.Add<MultiFunctionPage>(
        MultiFunctionPage::Setup{.glyphs = atlas},
        MultiFunctionPage::Meshes{mesh, mesh, mesh, mesh, material, material, material, material});
    // These frames also come before the allocation count, so only the timed frames are charged.
    for (int i = 0; i < 720; ++i) engine.RunFrame();  // through a whole demonstration leg

    const auto before = AllocationCount();
    for ([[maybe_unused]] auto _ : state) engine.RunFrame();
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
    benchmark::DoNotOptimize(page.Current);
}

BENCHMARK(MultiFunctionPageOnTheGlideslope)->Unit(benchmark::kMicrosecond);
BENCHMARK(MultiFunctionPageFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnalogPageOnTheGlideslope)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qlor
