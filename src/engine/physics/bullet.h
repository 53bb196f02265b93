#pragma once

/// For the .cpp files of this folder only. Bullet's arithmetic knows no handedness, so values pass unchanged.

#include <btBulletDynamicsCommon.h>

#include "engine/math/math.h"

namespace qlor {

inline btVector3 ToBullet(const float3& v) { return {v.x, v.y, v.z}; }

inline btTransform ToBullet(const Pose& pose) {
    const quaternion& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

inline float3 FromBullet(const btVector3& v) { return double3(v.x(), v.y(), v.z()); }

inline quaternion FromBullet(const btQuaternion& q) { return quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace qlor
