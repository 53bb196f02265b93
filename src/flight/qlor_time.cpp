/*
 * Holds the simulated time and the replay flag in one record per engine. Nothing here advances
 * that time: it stays at the last value set, while the real time is read from the engine's clock.
 */
#include "flight/qlor_time.h"

#include "engine/core/per_engine.h"
#include "engine/time/time.h"

namespace qlor {
namespace {

struct SimulatedClock {
    float seconds = 0;
    bool inReplay = false;
};

}  // namespace

float QLorTime::SimulatedTime() { return PerEngine<SimulatedClock>().seconds; }
void QLorTime::SetSimulatedTime(float seconds) { PerEngine<SimulatedClock>().seconds = seconds; }
bool QLorTime::InReplay() { return PerEngine<SimulatedClock>().inReplay; }
void QLorTime::SetInReplay(bool inReplay) { PerEngine<SimulatedClock>().inReplay = inReplay; }
float QLorTime::RealTime() { return static_cast<float>(Time::Now()); }

}  // namespace qlor
