/*
 * Records the moments of deployment and jettison from the simulated clock, and answers state
 * queries by comparing those times with the present one.
 */
#include "flight/gear/deployable.h"

#include "engine/core/log.h"
#include "flight/qlor_time.h"

namespace qlor {

void Deployable::Arm() {
    if (!Armed) LogInfo("{} armed", name);
    Armed = true;
}

void Deployable::Deploy() {
    if (!Armed || Deployed()) return;
    DeploymentTime = QLorTime::SimulatedTime();
    LogInfo("{} deployed", name);
}

// Winding the clock back before the stored time makes this false again. It relies on Never being
// later than any simulated time.
bool Deployable::Deployed() const { return DeploymentTime <= QLorTime::SimulatedTime(); }

void DragChute::Jetttison() {
    if (!Deployed() || Jettisoned()) return;
    JettisonTime = QLorTime::SimulatedTime();
    DragArea = 0;
    LogInfo("{} jettisoned", name);
}

bool DragChute::Jettisoned() const { return JettisonTime <= QLorTime::SimulatedTime(); }

}  // namespace qlor
