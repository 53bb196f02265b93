/*
 * Carries angular momentum across each fixed step by re-expressing the inertia tensor in scene
 * axes as the body turns.
 */
#include "flight/library/inertia_tensor_correction.h"

#include <glm/gtc/quaternion.hpp>

namespace qlor::Physics {
namespace {

float3x3 Diagonal(const float3& values) {
    float3x3 matrix(0);
    for (int i = 0; i < 3; ++i) matrix[i][i] = values[i];
    return matrix;
}

}  // namespace

void InertiaTensorCorrection::OnStart() {
    mRigidBody = Object().Get<RigidBody>();
    mRigidBody->maxAngularVelocity = kMaxAngularVelocity;
    mGlobalI = InertiaInScene();
}

void InertiaTensorCorrection::OnFixedStep() {
    // The momentum must be taken with the previous step's tensor before it is replaced; the new
    // tensor then turns it back into an angular velocity.
    const float3 momentum = mGlobalI * mRigidBody->AngularVelocity();
    mGlobalI = InertiaInScene();
    I = {length(mGlobalI[0]), length(mGlobalI[1]), length(mGlobalI[2])};
    mRigidBody->SetAngularVelocity(inverse(mGlobalI) * momentum);
}

float3x3 InertiaTensorCorrection::InertiaInScene() const {
    const float3x3 rotation = glm::mat3_cast(Object().Rotation());
    return rotation * Diagonal(mRigidBody->InertiaTensor()) * transpose(rotation);
}

}  // namespace qlor::Physics
