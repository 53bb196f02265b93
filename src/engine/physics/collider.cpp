/*
 * Keeps a Bullet collision object in step with a scene object and casts rays against it. Join
 * builds the shape at the object's scene scale and adds it to the world as scenery, or to the
 * nearest RigidBody found upward; Leave undoes this, and Rebuild runs one after the other. Follow
 * brings the pose up to date and rebuilds when the scale has changed.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace qlor {
namespace {

struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
    NearestHit(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        // Triangles struck from behind do not count as hits.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int triangle = 0;
};

/// Narrows [near, far] to where the ray is inside the box. Bullet is exact only on a short ray.
bool ClipToBox(const btVector3& origin, const btVector3& direction, const float3& low, const float3& high, double& near,
               double& far) {
    constexpr double kPadding = 0.1;
    for (int axis = 0; axis < 3; ++axis) {
        // For a box from 0 to 1 and an origin at -5 heading along +axis, the ray is inside from
        // 4.9 to 6.1. A zero direction gives infinities, which leave the range alone if the origin
        // lies between the faces and empty it if not.
        const double toLow = (low[axis] - kPadding - origin[axis]) / direction[axis];
        const double toHigh = (high[axis] + kPadding - origin[axis]) / direction[axis];
        near = std::max(near, std::min(toLow, toHigh));
        far = std::min(far, std::max(toLow, toHigh));
    }
    return near < far;
}

// Multiplies the scales up the parent chain axis by axis, without regard to rotations between
// them, and drops the signs.
float3 SceneScale(const SceneObject& object) {
    const float3 own = glm::abs(object.LocalScale());
    return object.Parent() ? own * SceneScale(*object.Parent()) : own;
}

}  // namespace

Collider::Collider() : mProxy(std::make_unique<btCollisionObject>()) {
    mProxy->setUserPointer(this);
    mProxy->setActivationState(ISLAND_SLEEPING);  // So that Bullet leaves its bounds alone until it is moved.
}

Collider::~Collider() = default;

RigidBody* Collider::Body() const { return mBody.Get(); }

std::optional<RayHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    if (!IsRunning()) return std::nullopt;
    // Must precede the shape test, since it may rebuild the shape. A collider flattened to zero
    // scale regains its shape this way.
    Follow();
    if (!mShape || !IsFinite(ray.origin + ray.direction)) return std::nullopt;

    const btTransform& transform = mProxy->getWorldTransform();
    const btVector3 origin = ToBullet(ray.origin);
    const btVector3 direction = ToBullet(ray.direction);
    double near = 0;
    double far = maxDistance;
    // Multiplying by the basis from the right applies the inverse rotation. The transform holds no
    // scale, so near and far measure the same distances along the scene ray.
    if (!ClipToBox(transform.invXform(origin), direction * transform.getBasis(), mBoundsMin, mBoundsMax, near, far)) {
        return std::nullopt;
    }

    NearestHit hit(origin + direction * near, origin + direction * far);
    const btMatrix3x3& unrotated = btMatrix3x3::getIdentity();
    btCollisionWorld::rayTestSingle(btTransform(unrotated, hit.m_rayFromWorld),
                                    btTransform(unrotated, hit.m_rayToWorld), mProxy.get(), mShape.get(), transform,
                                    hit);
    if (!hit.hasHit()) return std::nullopt;
    // The hit fraction covers only the clipped part: from 4 to 6, a fraction of 0.5 is a distance
    // of 5. Dividing the local point by the scale returns it to the shape's unscaled units.
    return RayHit{
        .collider = this,
        .point = FromBullet(hit.m_hitPointWorld),
        .normal = FromBullet(hit.m_hitNormalWorld.normalized()),
        .distance = static_cast<float>(near + (far - near) * hit.m_closestHitFraction),
        .textureCoord = TextureCoordAt(hit.triangle, FromBullet(transform.invXform(hit.m_hitPointWorld)) / mScale)};
}

void Collider::OnEnable() {
    // Join picks between scenery and body part by this, so it has to be found first.
    mBody = Object().FindUpward<RigidBody>();
    PhysicsWorld::Get().mColliders.push_back(this);
    Join();
}

void Collider::OnDisable() {
    Leave();
    std::erase(PhysicsWorld::Get().mColliders, this);
}

void Collider::Rebuild() {
    if (!IsRunning()) return;
    Leave();
    Join();
}

void Collider::Join() {
    mScale = SceneScale(Object());
    // A zero on any axis leaves the collider without a shape, and rays miss it.
    mShape = mScale.x * mScale.y * mScale.z > 0 ? MakeShape(mScale) : nullptr;
    mPoseVersion = 0;
    if (!mShape) return;

    btVector3 low, high;
    mShape->getAabb(btTransform::getIdentity(), low, high);
    mBoundsMin = FromBullet(low);
    mBoundsMax = FromBullet(high);
    mProxy->setCollisionShape(mShape.get());
    // The proxy takes its pose before it is added, so that it does not enter the world at an old
    // place.
    Follow();
    mIsScenery = !mBody;
    if (mIsScenery) {
        PhysicsWorld::Get().World().addCollisionObject(mProxy.get(), btBroadphaseProxy::StaticFilter,
                                                       btBroadphaseProxy::DefaultFilter);
    } else {
        mBody->AddPart(*this);
    }
}

void Collider::Leave() {
    if (!mShape) return;
    if (mIsScenery) PhysicsWorld::Get().World().removeCollisionObject(mProxy.get());
    if (mBody) mBody->RemovePart(*this);
    // The shape goes last, because the proxy still points to it during the removal.
    mShape.reset();
}

void Collider::Follow() {
    const SceneObject& object = Object();
    if (mPoseVersion == object.PoseVersion()) return;
    // The scale is built into the shape, so a new one needs a new shape; Join then calls back here
    // to set the pose.
    if (SceneScale(object) != mScale) return Rebuild();
    mPoseVersion = object.PoseVersion();
    mProxy->setWorldTransform(ToBullet(Pose{object.PointToScene(Center()), object.Rotation()}));
    mSceneryIsStale = true;
}

}  // namespace qlor
