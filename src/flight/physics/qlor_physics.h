#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "flight/qlor_time.h"
#include "foundation/singleton.h"

namespace qlor {

/// A component that the scheduler steps for as long as it is enabled.
class PhysicsBehaviour : public Component {
public:
    /// It must not enable or disable any physics behaviour.
    virtual void PhysicsUpdate(float deltaT) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Hands the engine's fixed steps to the physics behaviours while the simulation runs. The physics world never advances
/// by itself: the orbiter steps it.
class QLorPhysics final : public Component {
public:
    static constexpr SingletonAttribute kSingleton{};
    static Handle<QLorPhysics> INSTANCE() { return Singleton<QLorPhysics>::INSTANCE(); }

    static constexpr float kWarmupTime = QLorTime::kWarmupTime;

    /// A behaviour is listed at most once.
    void AddPhysicsNode(PhysicsBehaviour& node);
    void RemovePhysicsNode(PhysicsBehaviour& node);

    /// Runs `seconds` worth of passes at once. If one throws, the warm-up stays pending.
    void Warmup(float seconds);
    /// Also true until the first warm-up has run.
    bool inWarmup() const { return mInWarmup; }

    bool runSimulation = true;
    bool doWarmup = true;  ///< the next step that is handed out begins with a warm-up

    /// Raised around each pass over the behaviours, for whoever measures them.
    Event<> passStarting;
    Event<> passFinished;

private:
    void OnFixedStep() override;
    void RunPass();

    std::vector<Handle<PhysicsBehaviour>> mPhysicsObjects;
    bool mInWarmup = true;
};

}  // namespace qlor
