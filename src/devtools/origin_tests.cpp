/*
 * Drives a body along a computed circle in fixed steps and moves the floating origin to it once
 * per frame. A second component only sets the origin once at the start.
 */
#include "devtools/origin_tests.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "foundation/geodesy/fixed_reference_frame.h"

namespace qlor {
namespace {

/// Where the floating origin starts: opposite the body's first place, so that the first frame moves it across the
/// planet.
constexpr double3 kStartOrigin{0, 0, -PhysicsTest::kOrbitRadius};

}  // namespace

double3 PhysicsTest::OrbitPosition(double seconds) {
    const float angle = kRate * static_cast<float>(seconds);
    // The circle starts on +z and turns toward +x: after 2π s the angle is π/2 and the place is
    // (kOrbitRadius, 0, 0).
    return {kOrbitRadius * std::sin(angle), 0, kOrbitRadius * std::cos(angle)};
}

void PhysicsTest::OnStart() {
    mBody = Object().Get<RigidBody>();
    mNode = Object().Get<FixedPositionNode>();
    mBody->SetVelocity(float3(0));
    mBody->SetAngularVelocity({0, kRate, 0});
    FixedReferenceFrame::INSTANCE()->SetFixedOrigin(kStartOrigin);
}

void PhysicsTest::OnFixedStep() {
    PhysicsWorld::Get().Step(Time::FixedStep());
    ++mSteps;
    // The place comes from the step count rather than from the previous place, so errors do not
    // add up.
    mNode->SetFixedPosition(OrbitPosition(static_cast<double>(mSteps) * Time::FixedStep()));
}

void PhysicsTest::OnUpdate() { FixedReferenceFrame::INSTANCE()->SetFixedOrigin(mNode->FixedPosition()); }

void TerrainTest2::OnStart() { FixedReferenceFrame::INSTANCE()->SetFixedOrigin(geoPosition.fixedPosition()); }

}  // namespace qlor
