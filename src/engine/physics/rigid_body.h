#pragma once

#include <limits>

#include "engine/scene/scene_object.h"

class btCompoundShape;
class btRigidBody;

namespace qlor {

class Collider;

/// Lets the physics world move its object. SI units, in the scene's axes unless a name says "relative", which is the
/// object's. Add it before its colliders. Moving the object moves the body at once, and keeps its velocities.
///
/// Forces add up until the next step, act for that one step and are then cleared. The body never sleeps and feels no
/// gyroscopic torque.
class RigidBody : public Component {
public:
    struct Setup {
        float mass = 1;
        bool useGravity = true;
    };

    RigidBody() : RigidBody(Setup{}) {}
    explicit RigidBody(const Setup& setup);
    ~RigidBody() override;

    float Mass() const { return mMass; }
    void SetMass(float mass);
    /// The principal moments about the object's axes, kg m². Until they are set they follow from the colliders.
    float3 InertiaTensor() const;
    void SetInertiaTensor(const float3& moments);
    /// In the object's frame.
    const float3& CenterOfMass() const { return mCenterOfMass; }
    void SetCenterOfMass(const float3& center);

    float3 Velocity() const;
    void SetVelocity(const float3& velocity);
    /// Radians per second.
    float3 AngularVelocity() const;
    void SetAngularVelocity(const float3& velocity);
    float3 PointVelocity(const float3& point) const;

    void AddForce(const float3& force);
    void AddRelativeForce(const float3& force) { AddForce(Object().DirectionToScene(force)); }
    void AddAcceleration(const float3& acceleration) { AddForce(acceleration * mMass); }
    void AddTorque(const float3& torque);
    void AddRelativeTorque(const float3& torque) { AddTorque(Object().DirectionToScene(torque)); }
    void AddForceAtPoint(const float3& force, const float3& point);
    /// Changes the velocities at once.
    void AddImpulseAtPoint(const float3& impulse, const float3& point);

    bool useGravity;
    /// The share of each velocity that is lost per second.
    float linearDrag = 0;
    float angularDrag = 0;
    /// Radians per second. The body leaves each step no faster than this, and enters it no faster either.
    float maxAngularVelocity = std::numeric_limits<float>::infinity();

private:
    friend class Collider;
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    void AddPart(Collider& collider);
    void RemovePart(Collider& collider);
    void Reshape();
    void ApplyMass();
    float3 ArmTo(const float3& point) const {
        return point - Object().Position() - Object().Rotation() * mCenterOfMass;
    }

    /// Catches up with the object, if that has been moved.
    void Follow();
    void BeforeStep(const float3& gravity, float deltaT);
    void AfterStep();
    void LimitSpin();

    std::unique_ptr<btCompoundShape> mShape;
    std::unique_ptr<btRigidBody> mBody;
    std::vector<Collider*> mParts;  ///< In the order of the shape's children.
    float mMass;
    std::optional<float3> mInertiaTensor;
    float3 mCenterOfMass{0};
    std::uint32_t mPoseVersion = 0;
};

}  // namespace qlor
