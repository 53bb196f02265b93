#include <benchmark/benchmark.h>

#include "allocations/allocations.h"
#include "displays/analog_page.h"
#include "displays/multi_function_page.h"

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

template <class Page>
void BuildPage(benchmark::State& state, Page& page) {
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
    state.counters["triangles"] = static_cast<double>(page.Queue().triangles.size() / 3);
}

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

BENCHMARK(MultiFunctionPageOnTheGlideslope)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnalogPageOnTheGlideslope)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qlor
