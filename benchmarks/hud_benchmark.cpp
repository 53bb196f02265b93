/*
 * Measures how long it takes to redraw one fixed HUD, with and without the runway overlay. Both
 * cases share a single configuration and a single loop, and differ only in the runway flag. The
 * symbology object is kept from one iteration to the next, so the loop times redrawing rather than
 * construction.
 */
#include <benchmark/benchmark.h>

#include "allocations/allocations.h"
#include "displays/hud/hud_symbology.h"

namespace qlor {
namespace {

/// The HUD on the outer glideslope at 6,000 ft: tapes, ladder, guidance, the bars and, at level 0, the runway.
HudConfig GlideslopeHud(bool runway) {
    HudConfig hud;
    hud.showBoresight = hud.showHorizon = hud.showPitchScales = hud.showTaemPhase = true;
    hud.showAirspeedTape = hud.showAltitudeTape = hud.showOGSIndicator = hud.showGuidance = true;
    hud.showVelocityVector = hud.showSpeedbrake = hud.showGlideslopeIndicator = true;
    hud.showRunwayOverlay = runway;
    hud.pitch = -12.4f;
    hud.roll = 1.7f;
    hud.velocityVector = {35, -1100};
    hud.taemPhase = "OGS";
    hud.velocityVectorIsCaged = 0.4f;
    hud.speedbrakeCommand = 0.55f;
    hud.speedbrakeActual = 0.5f;
    hud.altitude = 6012;
    hud.airspeed = 287.3f;
    hud.groundspeed = 310;
    hud.flareAngle = -0.3f;
    hud.guidance = {12, -40};
    hud.normalAcceleration = 1.02f;
    hud.glideslopeIndicator = 0.3f;
    // The runway 3.5 nmi ahead, 20° below the horizon, seen from a nose 12° down.
    hud.runwayHud0 = {-50, -1000, 4200};
    // Points 0 to 3 go round a quadrilateral 100 wide, from z 4200 to z 8500; points 4 and 5 lie
    // on its centre line, x = 0.
    hud.runwayHud1 = {50, -1000, 4200};
    hud.runwayHud2 = {50, -1900, 8500};
    hud.runwayHud3 = {-50, -1900, 8500};
    hud.runwayHud4 = {0, -1060, 4500};
    hud.runwayHud5 = {0, -500, 1800};
    return hud;
}

void Hud(benchmark::State& state, bool runway) {
    const HudConfig hud = GlideslopeHud(runway);
    HudSymbology symbology;
    symbology.Clear();
    // Drawn once before the count is read, so that storage which grows on the first draw is not
    // charged to the loop.
    symbology.DrawHud(hud);

    const auto before = AllocationCount();
    for ([[maybe_unused]] auto _ : state) {
        // Clearing comes first in each pass, so that one HUD does not pile up on the last.
        symbology.Clear();
        symbology.DrawHud(hud);
        benchmark::DoNotOptimize(symbology._index);
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
    state.counters["triangles"] = symbology.TriangleCount();
}

// The registered functions take only the state, so these two bind the flag.
void HudOnTheGlideslope(benchmark::State& state) { Hud(state, false); }
void HudOnTheGlideslopeWithRunway(benchmark::State& state) { Hud(state, true); }
BENCHMARK(HudOnTheGlideslope)->Unit(benchmark::kMicrosecond);
BENCHMARK(HudOnTheGlideslopeWithRunway)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qlor
