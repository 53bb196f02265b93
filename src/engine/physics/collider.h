#pragma once

#include <span>

#include "engine/scene/scene_object.h"

class btCollisionObject;
class btCollisionShape;

namespace qlor {

class Collider;
class RigidBody;

struct RayHit {
    Handle<Collider> collider;
    float3 point{0};
    float3 normal{0};
    float distance = 0;
    float2 textureCoord{0};  ///< On a MeshCollider that has them.
};

/// A solid shape in its object's frame and on its object's layer. It is part of the nearest RigidBody on or above the
/// object when it is enabled, at the place it then has on it. Without one it is scenery, which follows its object but
/// is never pushed.
class Collider : public Component {
public:
    ~Collider() override;

    /// Tests this collider alone; one that is not running is never hit. A mesh is hit only on its front faces.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance);

    RigidBody* Body() const;

protected:
    Collider();
    /// To be called when the shape's dimensions have changed.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    /// The shape with the object's `scale` applied, around Center().
    virtual std::unique_ptr<btCollisionShape> MakeShape(const float3& scale) = 0;
    virtual float3 Center() const { return float3(0); }
    virtual float2 TextureCoordAt(int /*triangle*/, const float3& /*localPoint*/) const { return float2(0); }

    void OnEnable() override;
    void OnDisable() override;

    void Join();
    void Leave();
    /// Catches up with the object's pose and scale.
    void Follow();

    Handle<RigidBody> mBody;
    std::unique_ptr<btCollisionShape> mShape;
    std::unique_ptr<btCollisionObject> mProxy;
    float3 mScale{0};
    float3 mBoundsMin{0}, mBoundsMax{0};  ///< In the shape's own frame.
    std::uint32_t mPoseVersion = 0;
    bool mIsScenery = false;
    bool mSceneryIsStale = false;
};

}  // namespace qlor
