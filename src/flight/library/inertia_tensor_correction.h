#pragma once

#include "engine/physics/rigid_body.h"

namespace qlor::Physics {

/// Makes the rigid body on its object keep its angular momentum in the scene from step to step, where the physics
/// world would keep its angular velocity: a body whose moments differ then tumbles as it should. The body's principal
/// axes are taken to be its object's.
class InertiaTensorCorrection : public Component {
public:
    static constexpr float kMaxAngularVelocity = 100;  ///< rad/s

    /// The inertia tensor in scene axes, kg m², as of the last step.
    const float3x3& GlobalInertia() const { return mGlobalI; }

    /// The lengths of the columns of the tensor in scene axes, kept for inspection.
    float3 I{0};

private:
    void OnStart() override;
    void OnFixedStep() override;
    float3x3 InertiaInScene() const;

    Handle<RigidBody> mRigidBody;
    float3x3 mGlobalI{1};
};

}  // namespace qlor::Physics
