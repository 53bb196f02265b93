/*
 * Advances a set of particles and turns them into quads. A step first moves the living, then emits
 * newcomers at their exact moments of birth within the step, and last removes those whose age has
 * reached 1. Emission carries a fraction of a particle and the emitter's last position from step
 * to step, so the flow does not depend on the frame rate.
 */
#include "engine/render/particles/particle_simulation.h"

#include <algorithm>
#include <utility>

#include "engine/render/resources/mesh.h"

namespace qlor {
namespace {

// Keeps the age rate finite: a lifetime drawn as 0 gives a rate of 1000.
constexpr float kShortestLifetime = 1e-3f;

float CurveForce(const ParticleForce& force, float age) { return force.curve.Evaluate(age) * force.multiplier; }

}  // namespace

void ParticleSimulation::Play() {
    // The pause ends either way. A system that was paused after its emission had run out goes on
    // with its remaining particles and does not start again.
    if (std::exchange(mPaused, false) || mEmitting) return;
    mEmitting = mJustStarted = true;
    mEmittingTime = mUnborn = 0;
}

void ParticleSimulation::Stop() { mEmitting = mPaused = false; }

void ParticleSimulation::Clear() {
    mParticles.clear();
    // Once its particles are gone, a paused system that no longer emits has nothing to resume, so
    // it counts as stopped.
    mPaused = mPaused && mEmitting;
}

void ParticleSimulation::Step(float deltaT, const Pose& emitter) {
    if (!IsPlaying()) return;
    // Newcomers are moved by `Spawn` for their own share of the step, so moving the others first
    // avoids moving them twice.
    for (Particle& particle : mParticles) Move(particle, deltaT);
    if (mEmitting) Emit(deltaT, emitter);
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age >= 1; });
}

void ParticleSimulation::Emit(float deltaT, const Pose& emitter) {
    if (std::exchange(mJustStarted, false)) {
        // Without this, the first births would be strewn along the way from where the emitter was
        // in an earlier run.
        mLastEmitterPosition = emitter.position;
        for (int index = 0; index < settings.burst; ++index) Spawn(emitter, 0);
    }

    // With 0.05 s of the duration left and a step of 0.1 s, only 0.05 s of it emits.
    const float emitting = settings.loop ? deltaT : Clamp(settings.duration - mEmittingTime, 0, deltaT);
    // At a rate of 10 and a step of 0.25 s, 2.5 particles are due. Two are born, 0.15 s and 0.05 s
    // ago, and 0.5 is carried over. Less than 1 ever remains, so with a rate or a step of 0 the
    // loop is not entered and nothing is divided by 0.
    for (mUnborn += settings.rate * emitting; mUnborn >= 1;) {
        mUnborn -= 1;
        const float secondsAgo = mUnborn / settings.rate + deltaT - emitting;
        Spawn({Lerp(emitter.position, mLastEmitterPosition, secondsAgo / deltaT), emitter.rotation}, secondsAgo);
    }
    mLastEmitterPosition = emitter.position;
    mEmittingTime += deltaT;
    mEmitting = settings.loop || mEmittingTime < settings.duration;
}

void ParticleSimulation::Spawn(const Pose& emitter, float secondsAgo) {
    if (settings.startColor.a <= 0 || std::ssize(mParticles) >= settings.maxParticles) return;

    // One draw to a statement: the order in which operands are evaluated differs between compilers.
    const float distance = settings.radius * std::cbrt(mRandom.Value());
    Particle particle{.position = emitter * (DrawDirection(180) * distance), .color = settings.startColor};
    particle.velocity = emitter.rotation * DrawDirection(settings.spread);
    particle.velocity *= Draw(settings.speed);
    particle.ageRate = 1 / std::max(Draw(settings.lifetime), kShortestLifetime);
    particle.acceleration = {Draw(settings.forceX.range), Draw(settings.forceY.range), Draw(settings.forceZ.range)};
    particle.size = Draw(settings.size);
    particle.angle = Draw({0, 360});
    particle.spin = Draw(settings.spin);
    Move(particle, secondsAgo);
    mParticles.push_back(particle);
}

float3 ParticleSimulation::DrawDirection(float spreadDegrees) {
    // On a sphere, equal ranges of z cover equal areas, so this draws evenly over the cap. A
    // spread of 180 gives -1 to 1, the whole sphere, and 0 gives straight ahead.
    const float z = Draw({std::cos(spreadDegrees * kDegToRad), 1});
    const float around = Draw({0, 2 * kPi});
    return {float2(std::cos(around), std::sin(around)) * std::sqrt(std::max(1 - z * z, 0.0f)), z};
}

void ParticleSimulation::Move(Particle& particle, float deltaT) const {
    const float3 curves(CurveForce(settings.forceX, particle.age), CurveForce(settings.forceY, particle.age),
                        CurveForce(settings.forceZ, particle.age));
    // Dividing lets strong drag slow a particle without turning it back: a drag of 20 over 0.1 s
    // leaves a third of the velocity. The position then uses the new velocity.
    particle.velocity = (particle.velocity + (particle.acceleration + curves) * deltaT) / (1 + settings.drag * deltaT);
    particle.position += particle.velocity * (settings.speedMultiplier * deltaT);
    particle.angle += particle.spin * deltaT;
    particle.age += particle.ageRate * deltaT;
}

float ParticleSimulation::BuildMesh(MeshData& mesh) const {
    mesh.Clear();
    float reach = 0;
    for (const Particle& particle : mParticles) {
        const float size = particle.size * settings.sizeOverLife.Evaluate(particle.age);
        const float opacity = Clamp01(particle.color.a * settings.opacityOverLife.Evaluate(particle.age));
        const float3 streak = particle.velocity * (settings.speedMultiplier * settings.streakSeconds);
        const float angle = particle.angle * kDegToRad;
        const float4 shape(std::cos(angle), std::sin(angle), size, 0);
        // The largest size plus streak length of any particle, for the caller to widen its bounds
        // by.
        reach = std::max(reach, size + length(streak));

        // The indices come first, while the number of positions is still that of the quad's first
        // vertex.
        mesh.AddQuadIndices(uint32_t(mesh.positions.size()));
        for (float2 corner : {float2(0, 0), float2(0, 1), float2(1, 1), float2(1, 0)}) {
            // The four corners share the particle's centre and differ only in `uvs`. The normal
            // channel carries the streak, and the extras hold the cosine and sine of the angle and
            // the size.
            mesh.positions.push_back(particle.position);
            mesh.normals.push_back(streak);
            mesh.uvs.push_back(corner);
            mesh.colors.push_back(particle.color.WithAlpha(opacity).Rgba());
            mesh.extras.push_back(shape);
        }
    }
    return reach;
}

}  // namespace qlor
