/*
 * Steps the registered physics behaviours in passes, one pass for each fixed step while the
 * simulation runs. Behaviours join and leave the list from their enable and disable hooks. A
 * pending warm-up runs its passes first, inside the same fixed step, and the two events bracket
 * each pass.
 */
#include "flight/physics/qlor_physics.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"

namespace qlor {

void PhysicsBehaviour::OnEnable() { QLorPhysics::INSTANCE()->AddPhysicsNode(*this); }

void PhysicsBehaviour::OnDisable() {
    if (const auto scheduler = QLorPhysics::INSTANCE()) scheduler->RemovePhysicsNode(*this);
}

void QLorPhysics::AddPhysicsNode(PhysicsBehaviour& node) {
    if (std::ranges::count(mPhysicsObjects, Handle(node)) == 0) mPhysicsObjects.emplace_back(node);
}

void QLorPhysics::RemovePhysicsNode(PhysicsBehaviour& node) { std::erase(mPhysicsObjects, Handle(node)); }

void QLorPhysics::Warmup(float seconds) {
    mInWarmup = true;
    // Counted in whole steps: a float sum of 1/120 s steps reaches 10 s one step late.
    const long passes = std::lround(seconds / Time::FixedStep());
    for (long pass = 0; pass < passes; ++pass) RunPass();
    doWarmup = mInWarmup = false;
}

void QLorPhysics::OnFixedStep() {
    if (!runSimulation) return;
    // With steps of 1/120 s the 10 s warm-up makes 1200 passes, and this step's own pass follows
    // as the 1201st.
    if (doWarmup) Warmup(kWarmupTime);
    RunPass();
}

void QLorPhysics::RunPass() {
    passStarting();
    // Enabling or disabling a behaviour in here would change the vector under the loop and
    // invalidate its iterators.
    for (const auto& behaviour : mPhysicsObjects) behaviour->PhysicsUpdate(Time::FixedStep());
    passFinished();
}

}  // namespace qlor
