/*
 * Checks when particles are born, move and die. The first tests step a bare ParticleSimulation by
 * hand in hundredths of a second, so counts and positions can be worked out on paper; the last
 * runs a ParticleSystem component through engine frames to see how its trail lies in a moving
 * frame.
 */
#include "engine/render/particles/particle_system.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

void Simulate(ParticleSimulation& particles, float seconds) {
    // Rounding keeps a product such as 0.15f * 100 from losing a step to float error.
    for (int step = 0; step < std::lround(seconds * 100); ++step) particles.Step(0.01f, {});
}

TEST(Particles, PlayUntilTheLastIsGoneAndFreezeWhilePaused) {
    ParticleSimulation particles;
    particles.settings = {.duration = 0.55f, .loop = false, .rate = 10, .burst = 3, .lifetime = {1}};
    particles.Pause();
    EXPECT_TRUE(particles.IsStopped());

    particles.Play();
    Simulate(particles, 0.9f);
    // The burst of 3 plus births at about 0.1, 0.2, 0.3, 0.4 and 0.5 s make 8; emission ends at
    // 0.55 s and none has reached its 1 s of life.
    EXPECT_EQ(particles.Particles().size(), 8u);
    EXPECT_TRUE(particles.IsPlaying() && !particles.IsEmitting());

    particles.Pause();
    Simulate(particles, 5);
    EXPECT_TRUE(particles.IsPaused() && !particles.IsStopped());
    particles.Play();
    Simulate(particles, 0.15f);
    // The five paused seconds do not count, so the time is 1.05 s: the burst has died, and the
    // next particle goes at about 1.1 s.
    EXPECT_EQ(particles.Particles().size(), 5u);

    // At 1.55 s the particle born last, at about 0.5 s, is gone too.
    Simulate(particles, 0.5f);
    EXPECT_TRUE(particles.IsStopped());
}

TEST(Particles, MoveByTheirSpeedAndTheForcesOverTheirLife) {
    const struct {
        ParticleSettings change;
        // From rest, a force of -2 gives -2 / 2 = -1 after a second. The fading force gives a
        // speed of 6t - 3t² and a path of 3t² - t³, which is 2 at t = 1.
        float3 afterOneSecond;
    } cases[] = {
        {{.speed = {3}}, {0, 0, 3}},
        {{.speed = {3}, .speedMultiplier = 0.5f}, {0, 0, 1.5f}},
        {{.speed = {3}, .drag = 1}, {0, 0, 3 * (1 - std::exp(-1.0f))}},
        {{.speed = {0}, .forceY = {.range = {-2}}}, {0, -1, 0}},
        // 6 m/s² at birth, falling to nothing over the first of its ten seconds.
        {{.speed = {0}, .forceX = {.curve = {{{0, 2}, {0.1f, 0}}}, .multiplier = 3}}, {2, 0, 0}},
    };
    for (const auto& [change, afterOneSecond] : cases) {
        ParticleSimulation particles;
        particles.settings = change;
        particles.settings.rate = 0;
        particles.settings.burst = 1;
        particles.settings.lifetime = {10};
        particles.Play();
        // The hundredth on top leaves room for the step of birth; at 3 m/s it shifts the result by
        // 0.03 at most, within the tolerance of 0.04.
        Simulate(particles, 1.01f);
        EXPECT_TRUE(Near(particles.Particles()[0].position, afterOneSecond, 0.04));
    }
}

using ParticleSystemTest = EngineTest;

TEST_F(ParticleSystemTest, LeavesAnEvenTrailInItsFrameWhileTheOriginFollowsTheEmitter) {
    SceneObject& world = SceneObject::Create("World");
    auto& trail = SceneObject::Create("Wingtip").Add<ParticleSystem>(
        {.settings = {.rate = 288, .speed = {0}}, .frame = world, .playOnEnable = true});
    RunFrames(2);
    trail.Clear();
    for (int frame = 1; frame <= 3; ++frame) {
        // The emitter stays put while its frame moves back by 4, so in that frame it advances 4
        // each time. Four births a frame, which is 288 a second at 72 frames, then lie 1 apart.
        world.SetLocalPosition({0, 0, -4 * frame});
        RunFrames(1);
    }

    const auto particles = trail.Particles();
    ASSERT_GE(particles.size(), 11u);
    for (size_t i = 1; i < particles.size(); ++i) {
        EXPECT_NEAR(particles[i].position.z - particles[i - 1].position.z, 1, 0.01) << i;
    }
}

}  // namespace
}  // namespace qlor
