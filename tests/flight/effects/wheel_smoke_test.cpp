/*
 * Flies an approach until the main gear reports its touchdown, then counts the particles of the
 * systems named Puffs. The listener only sets a flag, which ends the flight, and ten more frames
 * give the smoke time to build up. The count has to be zero beforehand, so that the later one
 * belongs to the landing.
 */
#include <gtest/gtest.h>

#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/orbiter_model.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

using WheelSmokeTest = FlightFixture;

/// The smoke of all three wheels, wherever the gear put it.
int SmokeParticles() {
    size_t count = 0;
    for (const ParticleSystem* system : Scene::Get().FindAll<ParticleSystem>()) {
        if (system->Object().name == "Puffs") count += system->Particles().size();
    }
    return int(count);
}

TEST_F(WheelSmokeTest, TheMainWheelsSmokeWhereTheyTouchDown) {
    StartFlight();
    bool touched = false;
    Model().LandingGear().MainGearTouchdown.Add(Listener<>(this, [&] { touched = true; }));
    EXPECT_EQ(SmokeParticles(), 0);
    ASSERT_TRUE(FlyUntil([&] { return touched; }, 400));
    RunFrames(10);
    EXPECT_GT(SmokeParticles(), 20);
}

}  // namespace
}  // namespace qlor
