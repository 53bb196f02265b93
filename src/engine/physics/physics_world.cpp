/*
 * Runs the Bullet simulation and tells components about new contacts. A step first brings scenery
 * and bodies up to date with their objects, then simulates, writes the poses back and compares the
 * touching pairs with those of the step before. Colliders and bodies are held as plain pointers,
 * so they must be taken off the lists before they are destroyed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/per_engine.h"
#include "engine/physics/bullet.h"
#include "engine/physics/rigid_body.h"

namespace qlor {
namespace {

/// Bullet keeps points that are merely near; only those within this many metres count as touching.
constexpr double kTouchingDistance = 0.005;
// Not a limit: Bullet allocates from the heap once a pool is used up, and the contact lists can
// grow.
constexpr int kPoolSize = 256;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
}

// Compares the ordered pair and ignores point and normal, so a contact that slides along is still
// the same one.
bool HasPair(const std::vector<Contact>& contacts, const Contact& pair) {
    return std::ranges::any_of(contacts, [&](const Contact& c) { return c.own == pair.own && c.other == pair.other; });
}

}  // namespace

// The order of the members matters: the world refers to the others, so it is built last and
// destroyed first.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld& PhysicsWorld::Get() { return PerEngine<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : mBullet(std::make_unique<Bullet>()) {
    // Bullet then leaves the bounds of inactive objects alone in a step, which is why
    // FollowScenery updates those of moved scenery itself.
    World().setForceUpdateAllAabbs(false);
    mContacts.reserve(kPoolSize);
    mPreviousContacts.reserve(kPoolSize);
}

PhysicsWorld::~PhysicsWorld() = default;

btDiscreteDynamicsWorld& PhysicsWorld::World() { return mBullet->world; }

void PhysicsWorld::Step(float deltaT) {
    FollowScenery();
    for (RigidBody* body : mBodies) body->BeforeStep(gravity, deltaT);
    // Zero substeps makes Bullet advance once by the whole deltaT, with no remainder carried over
    // and no interpolation.
    World().stepSimulation(deltaT, 0);
    for (RigidBody* body : mBodies) body->AfterStep();
    GatherContacts();
    // Comes last, so that listeners find the objects of the bodies at their new poses.
    ReportNewContacts();
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    std::optional<RayHit> nearest;
    for (Collider* collider : mColliders) {
        if (!HasLayer(layers, collider->Object().layer)) continue;
        // A hit shortens the search for the colliders after it: with a limit of 100 and a hit at
        // 12, the rest are tested up to 12.
        if (auto hit = collider->Raycast(ray, nearest ? nearest->distance : maxDistance)) nearest = std::move(hit);
    }
    return nearest;
}

void PhysicsWorld::FollowScenery() {
    for (Collider* collider : mColliders) {
        if (collider->mBody) continue;
        collider->Follow();
        // Clears the flag even if there are no bounds to update, as for a mesh without triangles.
        const bool moved = std::exchange(collider->mSceneryIsStale, false);
        if (moved && collider->mShape && collider->mIsScenery) World().updateSingleAabb(collider->mProxy.get());
    }
}

void PhysicsWorld::GatherContacts() {
    // The user pointer is a RigidBody for rigid bodies and a Collider for other objects. For a
    // body, the contact's index is that of the compound's child, which is also the place in
    // mParts.
    const auto colliderOf = [](const btCollisionObject* object, int part) {
        if (!btRigidBody::upcast(object)) return static_cast<Collider*>(object->getUserPointer());
        return static_cast<RigidBody*>(object->getUserPointer())->mParts.at(part);
    };
    // Scenery gets no contact of its own. Two touching bodies yield two contacts, one from either
    // side, and several points of one pair yield the first alone.
    const auto add = [&](const Contact& contact) {
        if (contact.own->mBody && !HasPair(mContacts, contact)) mContacts.push_back(contact);
    };

    // Swapping keeps the memory of both lists for reuse.
    std::swap(mContacts, mPreviousContacts);
    mContacts.clear();
    for (int m = 0; m < mBullet->dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *mBullet->dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // The distance is negative where shapes overlap, so those points pass too; a gap of
            // 0.02 does not.
            if (point.getDistance() > kTouchingDistance) continue;
            Collider* a = colliderOf(manifold.getBody0(), point.m_index0);
            Collider* b = colliderOf(manifold.getBody1(), point.m_index1);
            add({a, b, FromBullet(point.getPositionWorldOnA()), FromBullet(point.m_normalWorldOnB)});
            // Bullet's normal points from B to A, so it is turned round for B.
            add({b, a, FromBullet(point.getPositionWorldOnB()), -FromBullet(point.m_normalWorldOnB)});
        }
    }
}

void PhysicsWorld::ReportNewContacts() {
    for (const Contact& contact : mContacts) {
        if (HasPair(mPreviousContacts, contact)) continue;
        for (Component* component : contact.own->mBody->Object().FindAll<Component>()) {
            // Checked right before the call, because an earlier listener may have stopped this
            // component.
            if (component->IsRunning()) component->Guarded("OnContact", [&] { component->OnContact(contact); });
        }
    }
}

}  // namespace qlor
