/*
 * Turns a fire request into a timed shot that the projectile controller launches. A request made
 * too early stays set until a later fixed step can serve it.
 */
#include "flight/library/gun.h"

#include "engine/core/random.h"
#include "engine/time/time.h"
#include "flight/library/projectile_controller.h"

namespace qlor::Physics {

Gun::Gun(Setup setup)
    : rigidBody(std::move(setup.rigidBody)),
      gunSpec(std::move(setup.gunSpec)),
      rounds(setup.rounds),
      tracerRatio(setup.tracerRatio) {}

void Gun::FireProjectile(bool tracer) {
    ProjectileController::INSTANCE()->FireProjectile(*this, tracer);
    fire = false;
    if (audioSource) audioSource->Play();
}

void Gun::OnCreate() {
    gunTransform = Object();
    audioSource = Object().Find<SoundSource>();
    fire = false;
}

void Gun::OnFixedStep() {
    const double now = Time::FixedTime();
    if (!fire || rounds < 1 || now < mNextTrigger) return;
    const bool tracer = CountTracer();
    const double interval = DrawInterval();
    // Rounds are counted here, so a direct call to FireProjectile uses none.
    --rounds;
    // Shots keep their rhythm across steps, unless the gun has rested.
    mNextTrigger += interval;
    if (mNextTrigger < now) mNextTrigger = now + interval;
    FireProjectile(tracer);
}

bool Gun::CountTracer() {
    const float count = tracerCounter + tracerRatio;
    // At a ratio of 0.25 the count reaches 1.25 on the fifth shot, which is a tracer and leaves
    // 0.25; from then on every fourth is.
    const bool tracer = count > 1;
    tracerCounter = tracer ? count - 1 : count;
    return tracer;
}

double Gun::DrawInterval() const {
    const float r = 2 * Random::Shared().Value() - 1;
    // With r = 0.5 the blend is 0.625, so rates of 600 to 1000 give 850 a minute, or 0.071 s.
    const float rate = Lerp(gunSpec->rateMin, gunSpec->rateMax, 0.5f + 0.5f * std::copysign(r * r, r));
    return 60.0 / rate;
}

}  // namespace qlor::Physics
