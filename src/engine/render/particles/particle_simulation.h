#pragma once

#include <span>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/math.h"
#include "engine/render/particles/lifetime_curve.h"

namespace qlor {

struct MeshData;

/// Each particle draws its own value from between the two.
struct ParticleRange {
    float low = 0;
    float high = low;
};

/// An acceleration along one axis, in m/s²: `curve` times `multiplier`, plus the particle's own share of `range`.
struct ParticleForce {
    LifetimeCurve curve = {};
    float multiplier = 1;
    ParticleRange range = {};
};

/// Metres, seconds and degrees. Any of it may be changed while the particles fly; what is drawn at a particle's birth
/// then holds for later ones only.
struct ParticleSettings {
    float duration = 1;  ///< How long it emits after `Play`, unless it loops.
    bool loop = true;
    float rate = 10;  ///< Particles a second.
    int burst = 0;    ///< Particles at once on `Play`.
    int maxParticles = 500;

    /// Particles start within `radius` of the emitter and fly along its +z, give or take `spread`.
    float radius = 0;
    float spread = 0;
    ParticleRange lifetime = {1};
    ParticleRange speed = {1};
    ParticleRange size = {1};
    ParticleRange spin = {0};  ///< Degrees a second, from a random angle.
    /// In linear light. While its alpha is 0 no particles are born, since none of them would be seen.
    Color startColor = kWhite;

    LifetimeCurve sizeOverLife = LifetimeCurve::Constant(1);
    LifetimeCurve opacityOverLife = LifetimeCurve::Constant(1);
    /// Along the axes of the frame that the particles live in.
    ParticleForce forceX = {}, forceY = {}, forceZ = {};
    float drag = 0;  ///< The share of its velocity that a particle loses in a second, for small values.
    /// Scales how far every particle moves for its velocity.
    float speedMultiplier = 1;
    /// Above 0 a particle is a streak along its path, longer by the distance that it covers in this time.
    float streakSeconds = 0;
};

struct Particle {
    float3 position;
    float age;  ///< 0 at birth, 1 at the end.
    float3 velocity;
    float ageRate;
    float3 acceleration;  ///< The part that it keeps for life.
    float size;
    Color color;
    float angle;
    float spin;
};

/// Emits and moves particles. It has a stream of chance of its own, so effects never alter a flight.
class ParticleSimulation {
public:
    explicit ParticleSimulation(uint64_t seed = 1) : mRandom(seed) {}

    ParticleSettings settings;

    /// Goes on after a pause; otherwise starts emitting, unless it already does.
    void Play();
    /// Freezes a playing system.
    void Pause() { mPaused = IsPlaying() || mPaused; }
    /// Ends the emission and any pause. The particles in the air live on.
    void Stop();
    /// Removes the particles in the air.
    void Clear();

    /// Exactly one of these three holds. A system plays until its last particle is gone.
    bool IsPlaying() const { return !mPaused && !IsStopped(); }
    bool IsPaused() const { return mPaused; }
    bool IsStopped() const { return !mPaused && !mEmitting && mParticles.empty(); }
    bool IsEmitting() const { return mEmitting; }

    /// `emitter` is in the frame that the particles live in. Births are spread over the step, and along the way that
    /// the emitter has come since the last one.
    void Step(float deltaT, const Pose& emitter);

    std::span<const Particle> Particles() const { return mParticles; }
    /// One quad for each particle, for the shader "engine/particle". Returns how far a quad reaches from its particle.
    float BuildMesh(MeshData& mesh) const;

private:
    void Emit(float deltaT, const Pose& emitter);
    void Spawn(const Pose& emitter, float secondsAgo);
    void Move(Particle& particle, float deltaT) const;
    float Draw(ParticleRange range) { return mRandom.Range(range.low, range.high); }
    float3 DrawDirection(float spreadDegrees);

    Random mRandom;
    std::vector<Particle> mParticles;
    bool mEmitting = false;
    bool mPaused = false;
    bool mJustStarted = false;
    float mEmittingTime = 0;
    float mUnborn = 0;  ///< The fraction of a particle that is owed from earlier steps.
    float3 mLastEmitterPosition{0};
};

}  // namespace qlor
