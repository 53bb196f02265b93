#pragma once

#include "engine/physics/collider.h"

class btDiscreteDynamicsWorld;

namespace qlor {

/// One collider of a rigid body has begun to touch another collider.
struct Contact {
    Handle<Collider> own;
    Handle<Collider> other;
    float3 point{0};
    float3 normal{0};  ///< Toward `own`.
};

/// All running rigid bodies and colliders.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    PhysicsWorld();
    ~PhysicsWorld();

    /// One step of exactly `deltaT` seconds. It moves the bodies' objects, then reports new contacts to the components
    /// beside each body.
    void Step(float deltaT);
    /// Called by the engine after each fixed step.
    void AutoStep(float deltaT) {
        if (autoStep && !mBodies.empty()) Step(deltaT);
    }

    /// The nearest hit on a collider of the given layers.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = kAllLayers);

    /// Switch it off to step the world by hand.
    bool autoStep = true;
    float3 gravity{0, -9.81f, 0};

private:
    friend class Collider;
    friend class RigidBody;

    struct Bullet;

    btDiscreteDynamicsWorld& World();
    void FollowScenery();
    void GatherContacts();
    void ReportNewContacts();

    std::unique_ptr<Bullet> mBullet;
    std::vector<RigidBody*> mBodies;
    std::vector<Collider*> mColliders;
    std::vector<Contact> mContacts;
    std::vector<Contact> mPreviousContacts;
};

}  // namespace qlor
