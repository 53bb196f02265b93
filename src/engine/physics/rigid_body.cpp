/*
 * Keeps a Bullet body and its scene object in step. Bullet puts a body's origin at its centre of
 * mass, so poses are shifted by mCenterOfMass on the way in and out. Follow carries the object's
 * pose to the body, AfterStep carries it back, and mPoseVersion tells whether the object has moved
 * in between. Colliders become children of one compound shape, which Reshape rebuilds when the
 * parts or the centre change.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/bullet.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace qlor {

// The mass of 1 holds until SetMass runs below. There is no motion state, since Follow and
// AfterStep exchange the poses.
RigidBody::RigidBody(const Setup& setup)
    : useGravity(setup.useGravity),
      mShape(std::make_unique<btCompoundShape>(false)),
      mBody(std::make_unique<btRigidBody>(1, nullptr, mShape.get())) {
    // Gravity is added in BeforeStep instead, where useGravity can be changed per body. This
    // replaces the whole set of flags, so gyroscopic forces are off as well.
    mBody->setFlags(BT_DISABLE_WORLD_GRAVITY);
    mBody->setActivationState(DISABLE_DEACTIVATION);
    mBody->setUserPointer(this);
    SetMass(setup.mass);
}

RigidBody::~RigidBody() = default;

void RigidBody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too.
    if (!(mass > 0)) throw ArgumentError("A mass of {0} kg is not positive", mass);
    mMass = mass;
    ApplyMass();
}

float3 RigidBody::InertiaTensor() const { return FromBullet(mBody->getLocalInertia()); }

// Once set, the moments stay as they are when the mass or the parts change.
void RigidBody::SetInertiaTensor(const float3& moments) {
    mInertiaTensor = moments;
    ApplyMass();
}

void RigidBody::SetCenterOfMass(const float3& center) {
    if (std::exchange(mCenterOfMass, center) != center) Reshape();
}

float3 RigidBody::Velocity() const { return FromBullet(mBody->getLinearVelocity()); }

void RigidBody::SetVelocity(const float3& velocity) { mBody->setLinearVelocity(ToBullet(velocity)); }

float3 RigidBody::AngularVelocity() const { return FromBullet(mBody->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(const float3& velocity) { mBody->setAngularVelocity(ToBullet(velocity)); }

float3 RigidBody::PointVelocity(const float3& point) const {
    // Despite its name, Bullet's method expects an offset from the centre of mass in world axes,
    // which is what ArmTo gives.
    return FromBullet(mBody->getVelocityInLocalPoint(ToBullet(ArmTo(point))));
}

void RigidBody::AddForce(const float3& force) { mBody->applyCentralForce(ToBullet(force)); }

void RigidBody::AddTorque(const float3& torque) { mBody->applyTorque(ToBullet(torque)); }

void RigidBody::AddForceAtPoint(const float3& force, const float3& point) {
    mBody->applyForce(ToBullet(force), ToBullet(ArmTo(point)));
}

void RigidBody::AddImpulseAtPoint(const float3& impulse, const float3& point) {
    // The impulse takes effect at once through the world inertia, which depends on the body's
    // rotation. Forces can wait for the Follow in BeforeStep.
    Follow();
    mBody->applyImpulse(ToBullet(impulse), ToBullet(ArmTo(point)));
}

void RigidBody::OnEnable() {
    // Before the body is added, so that it enters the world with bounds at the current pose.
    Follow();
    PhysicsWorld::Get().World().addRigidBody(mBody.get());
    PhysicsWorld::Get().mBodies.push_back(this);
}

void RigidBody::OnDisable() {
    std::erase(PhysicsWorld::Get().mBodies, this);
    PhysicsWorld::Get().World().removeRigidBody(mBody.get());
}

void RigidBody::AddPart(Collider& collider) {
    mParts.push_back(&collider);
    Reshape();
}

void RigidBody::RemovePart(Collider& collider) {
    std::erase(mParts, &collider);
    Reshape();
}

// The compound does not own its children: a part needs a shape when it is added, and must be
// removed before that shape is destroyed.
void RigidBody::Reshape() {
    // Makes the next Follow place the body again even if the object stood still, because the
    // centre of mass may have moved.
    mPoseVersion = 0;
    // Leaving the world discards cached contacts that refer to the old children, and coming back
    // computes new bounds.
    if (IsRunning()) PhysicsWorld::Get().World().removeRigidBody(mBody.get());
    while (mShape->getNumChildShapes() > 0) mShape->removeChildShapeByIndex(0);
    // Removing children does not shrink the bounds and adding them only grows them, so they are
    // reset while the shape is empty.
    mShape->recalculateLocalAabb();
    // Children are placed relative to the centre of mass: with that at (0, 1, 0), a part centred
    // on the object's origin goes to (0, -1, 0).
    const Pose sceneToBody = (Object().ScenePose() * Pose{mCenterOfMass}).Inverse();
    for (const Collider* part : mParts) {
        const Pose pose{part->Object().PointToScene(part->Center()), part->Object().Rotation()};
        mShape->addChildShape(ToBullet(sceneToBody * pose), part->mShape.get());
    }
    ApplyMass();
    if (IsRunning()) PhysicsWorld::Get().World().addRigidBody(mBody.get());
}

void RigidBody::ApplyMass() {
    // Without set moments or parts the mass stands in for each moment: 2 kg gives (2, 2, 2).
    btVector3 inertia = ToBullet(mInertiaTensor.value_or(float3(mMass)));
    if (!mInertiaTensor && !mParts.empty()) mShape->calculateLocalInertia(mMass, inertia);
    mBody->setMassProps(mMass, inertia);
    // setMassProps changes the local inertia; this brings the world one into line.
    mBody->updateInertiaTensor();
}

void RigidBody::Follow() {
    // Stores the current version and compares the one it replaced, so an unmoved object costs
    // nothing.
    if (std::exchange(mPoseVersion, Object().PoseVersion()) == Object().PoseVersion()) return;
    mBody->setCenterOfMassTransform(ToBullet(Object().ScenePose() * Pose{mCenterOfMass}));
}

void RigidBody::BeforeStep(const float3& gravity, float deltaT) {
    Follow();
    if (useGravity) AddAcceleration(gravity);
    // Dividing keeps the direction for any drag that is not negative: a drag of 50 over 0.02 s
    // halves the velocity, where subtracting that share would stop the body dead.
    mBody->setLinearVelocity(mBody->getLinearVelocity() / (1 + linearDrag * deltaT));
    mBody->setAngularVelocity(mBody->getAngularVelocity() / (1 + angularDrag * deltaT));
    LimitSpin();
}

void RigidBody::AfterStep() {
    const btTransform& transform = mBody->getWorldTransform();
    // The object's origin lies at -mCenterOfMass in the body's frame.
    Object().SetScenePose({FromBullet(transform * ToBullet(-mCenterOfMass)), FromBullet(transform.getRotation())});
    // Records the pose just written, so that Follow does not take it for a move from outside.
    mPoseVersion = Object().PoseVersion();
    // Torques and collisions within the step may have sped the body up again.
    LimitSpin();
}

void RigidBody::LimitSpin() {
    if (std::isfinite(maxAngularVelocity)) SetAngularVelocity(ClampLength(AngularVelocity(), maxAngularVelocity));
}

}  // namespace qlor
