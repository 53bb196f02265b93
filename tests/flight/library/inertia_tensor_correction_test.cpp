/*
 * Spins bodies with unequal principal inertias and checks that the correction keeps the angular
 * momentum, which a plain body does not, and that it caps the spin at 100 rad/s.
 */
#include "flight/library/inertia_tensor_correction.h"

#include <glm/gtc/quaternion.hpp>

#include "support/engine_test.h"

namespace qlor::Physics {
namespace {

using InertiaTensorCorrectionTest = EngineTest;

/// The angular momentum of the body in scene axes, kg m²/s.
float3 MomentumOf(const RigidBody& body) {
    const float3x3 rotation = glm::mat3_cast(body.Object().Rotation());
    float3x3 inertia(0);
    for (int i = 0; i < 3; ++i) inertia[i][i] = body.InertiaTensor()[i];
    // The tensor is diagonal in body axes, so the velocity is turned into them, scaled per axis
    // and turned back. Without rotation, inertia {1, 2, 4} and spin {0.3, 2, 0.5} give {0.3, 4,
    // 2}.
    return rotation * inertia * transpose(rotation) * body.AngularVelocity();
}

TEST_F(InertiaTensorCorrectionTest, ATumblingBodyKeepsItsAngularMomentum) {
    const float3 spin{0.3f, 2, 0.5f};
    const auto addBody = [&](const char* name) -> RigidBody& {
        RigidBody& body = SceneObject::Create(name).Add<RigidBody>({.useGravity = false});
        body.SetInertiaTensor({1, 2, 4});
        body.SetAngularVelocity(spin);
        return body;
    };
    RigidBody& corrected = addBody("Corrected");
    const auto& correction = corrected.Object().Add<InertiaTensorCorrection>();
    RigidBody& plain = addBody("Plain");
    // Taken before a step runs; both bodies start with the same tensor and spin, so it is the
    // reference for both.
    const float3 momentum = MomentumOf(corrected);

    RunSeconds(2);
    EXPECT_TRUE(Near(correction.GlobalInertia() * corrected.AngularVelocity(), momentum, 1e-4));
    EXPECT_FALSE(Near(corrected.AngularVelocity(), spin, 0.1)) << "it tumbles";
    EXPECT_FALSE(Near(MomentumOf(plain), momentum, 0.1)) << "without the correction the world keeps the spin instead";
}

TEST_F(InertiaTensorCorrectionTest, LimitsTheSpinTo100RadiansASecond) {
    RigidBody& body = SceneObject::Create("Top").Add<RigidBody>({.useGravity = false});
    body.Object().Add<InertiaTensorCorrection>();
    body.SetAngularVelocity({0, 200, 0});
    RunFrames(2);
    EXPECT_NEAR(length(body.AngularVelocity()), 100, 1e-3f);
}

}  // namespace
}  // namespace qlor::Physics
