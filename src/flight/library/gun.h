#pragma once

#include <memory>

#include "engine/physics/rigid_body.h"
#include "engine/sound/sound_source.h"

namespace qlor::Physics {

struct CartridgeSpec {
    float diameter = 0;        ///< mm
    float weight = 0;          ///< g, of the projectile
    float muzzleVelocity = 0;  ///< m/s
};

struct GunSpec {
    CartridgeSpec cartridge;
    float barrelLength = 0;  ///< mm
    /// Shots per minute. Each interval is drawn between them, more often near the ends than in the middle.
    float rateMin = 0;
    float rateMax = 0;
};

/// A gun on a rigid body, firing along its object's +z. Setting `fire` asks for one shot: it is fired in the next fixed
/// step in which the gun is ready and has rounds left, and clears `fire`. Shots need the scene's ProjectileController.
class Gun : public Component {
public:
    struct Setup {
        Handle<RigidBody> rigidBody;
        std::shared_ptr<const GunSpec> gunSpec;
        int rounds = 0;
        float tracerRatio = 0.2f;
    };

    explicit Gun(Setup setup);

    /// Fires one shot now, whether or not the gun is ready, and clears `fire`.
    virtual void FireProjectile(bool tracer);

    /// The body that carries the gun and takes its recoil.
    Handle<RigidBody> rigidBody;
    std::shared_ptr<const GunSpec> gunSpec;
    int rounds;         ///< shots left
    float tracerRatio;  ///< tracers per shot
    bool fire = false;
    /// The muzzle: its own object.
    Handle<SceneObject> gunTransform;
    /// Its own sound source, if it has one, which plays at each shot.
    Handle<SoundSource> audioSource;
    /// The share of a tracer that the shots so far have gathered toward the next.
    float tracerCounter = 0;

private:
    void OnCreate() override;
    void OnFixedStep() override;
    bool CountTracer();
    /// Seconds until the next shot may follow.
    double DrawInterval() const;

    double mNextTrigger = 0;  ///< `Time::FixedTime` of the next possible shot
};

}  // namespace qlor::Physics
