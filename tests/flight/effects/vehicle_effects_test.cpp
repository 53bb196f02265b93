/*
 * Tests two behaviours attached to particle effects: one that removes an effect's particle systems
 * when they are done, and one that swirls the wingtip vortex. The first depends on the state of
 * the simulation and the second on its clock, so the tests set these directly and then run frames.
 * Handles tell whether a system still exists, because they turn false once it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "flight/effects/particle_fx_self_destruct.h"
#include "flight/effects/wingtip_vortex_turbulence.h"
#include "flight/qlor_time.h"
#include "support/engine_test.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

using SimState = QlorSettings::SimState;

/// An effect of two particle systems, one on its root and one on a child, that emit for `seconds`.
class SelfDestructTest : public SettingsTest {
protected:
    SceneObject& MakeEffect(float seconds) {
        SceneObject& effect = SceneObject::Create("Smoke");
        // A particle lives for 0.2 s, so an effect that emits for 0.5 s is empty after about 0.7
        // s.
        const ParticleSettings settings{.duration = seconds, .loop = false, .lifetime = {0.2f}};
        systems.emplace_back(effect.Add<ParticleSystem>(ParticleSystem::Setup{.settings = settings}));
        systems.emplace_back(effect.AddChild("Puffs").Add<ParticleSystem>(ParticleSystem::Setup{.settings = settings}));
        return effect;
    }
    bool SystemsRemain() const {
        return std::ranges::any_of(systems, [](const Handle<ParticleSystem>& system) { return bool(system); });
    }
    // Counts the lines logged since the test began, so the number adds up over several effects.
    int Farewells() const { return int(log.Lines(LogLevel::INFO, "[ParticleFX] Smoke selfdestruct").size()); }

    std::vector<Handle<ParticleSystem>> systems;
};

TEST_F(SelfDestructTest, AnEffectMadeAfterTheFlightOrInAPausedReplayGoesAtOnce) {
    for (const SimState state : {SimState::SIMULATION_ENDED, SimState::REPLAY_PAUSED}) {
        Settings().gameState = state;
        // The effect would emit for ten seconds; that it is gone after one frame is due to the
        // state alone.
        SceneObject& effect = MakeEffect(10);
        Handle<ParticleFXSelfDestruct> destruct = effect.Add<ParticleFXSelfDestruct>();
        RunFrames(1);
        EXPECT_FALSE(destruct);
        EXPECT_FALSE(SystemsRemain());
        EXPECT_TRUE(effect.IsActive());  // the object itself stays
        // Drops the dead handles, so that the next round checks its own two systems.
        systems.clear();
    }
    EXPECT_EQ(Farewells(), 2);
}

TEST_F(SelfDestructTest, PlaysPausesWithTheSimulationAndGoesWhenItsParticlesHaveGone) {
    Settings().gameState = SimState::SIMULATION_RUNNING;
    SceneObject& effect = MakeEffect(0.5f);
    effect.Add<ParticleFXSelfDestruct>();
    RunFrames(2);
    EXPECT_TRUE(systems[0]->IsPlaying() && systems[1]->IsPlaying());

    Settings().gameState = SimState::SIMULATION_PAUSED;
    // Two seconds are well beyond the effect's 0.7 s, so it outlasts the pause only if its
    // particles stand still too.
    RunSeconds(2);
    EXPECT_TRUE(systems[0]->IsPaused() && systems[1]->IsPaused());
    EXPECT_EQ(Farewells(), 0);

    // A running replay lets the effect play on just as a running simulation does.
    Settings().gameState = SimState::REPLAY_RUNNING;
    RunSeconds(2);
    EXPECT_FALSE(SystemsRemain());
    EXPECT_EQ(Farewells(), 1);
}

using WingtipVortexTest = EngineTest;

TEST_F(WingtipVortexTest, SwirlsWithTheSimulatedClockAndStandsStillWithIt) {
    SceneObject& effect = SceneObject::Create("Vortex");
    ParticleSystem& system = effect.Add<ParticleSystem>(ParticleSystem::Setup{});
    WingtipVortexTurbulence& vortex = effect.Add<WingtipVortexTurbulence>();
    // Set before the first frame, so the force is worked out from a known time: the phase is 12.3
    // / 0.1 = 123 radians.
    QLorTime::SetSimulatedTime(12.3f);
    RunFrames(2);
    ASSERT_FLOAT_EQ(vortex.frequency, 0.001f);
    // The swirl is carried by the first key of the force curve, while the size is in the
    // multiplier.
    const auto key = [&](const ParticleForce& force) { return force.curve.keys.at(0).value; };
    EXPECT_FLOAT_EQ(key(system.settings.forceX), (std::sin(12.3f / 0.1f) + vortex.randStartPos) * 0.001f);
    EXPECT_FLOAT_EQ(key(system.settings.forceY), (std::cos(12.3f / 0.1f) + vortex.randStartPos) * 0.001f);
    EXPECT_EQ(system.settings.forceX.curve.keys.at(1).time, 0.1f);
    EXPECT_EQ(system.settings.forceX.multiplier, vortex.finalScale);
    EXPECT_GT(vortex.finalScale, 0);
    EXPECT_LE(vortex.finalScale, 200 * 200);

    const float was = key(system.settings.forceX);
    RunFrames(5);  // paused: the simulated clock stands
    EXPECT_EQ(key(system.settings.forceX), was);
    // Another 0.05 s moves the phase by half a radian, from a sine of about -0.46 to -0.83.
    QLorTime::SetSimulatedTime(12.35f);
    RunFrames(1);
    EXPECT_NE(key(system.settings.forceX), was);
}

}  // namespace
}  // namespace qlor
