#pragma once

#include "engine/scene/component.h"
#include "foundation/geodesy/fixed_position_node.h"

namespace qlor {

/// Flies its object's rigid body round the planet's centre, 7,000 km out, a quarter of a radian a second, with the
/// floating origin following it; the body spins about its y axis at the same rate. Steps the physics world itself, so
/// the world's own stepping must be off. Needs a RigidBody and a FixedPositionNode on its object.
class PhysicsTest : public Component {
public:
    static constexpr double kOrbitRadius = 7'000'000;  // m
    static constexpr float kRate = 0.25f;              // rad/s

    /// The planet-fixed place after `seconds` of flight.
    static double3 OrbitPosition(double seconds);

private:
    void OnStart() override;
    void OnFixedStep() override;
    void OnUpdate() override;

    Handle<RigidBody> mBody;
    Handle<FixedPositionNode> mNode;
    std::int64_t mSteps = 0;
};

/// Puts the floating origin at `geoPosition` before the first frame.
class TerrainTest2 : public Component {
public:
    explicit TerrainTest2(const GeodeticPosition& geoPosition) : geoPosition(geoPosition) {}

    GeodeticPosition geoPosition;

private:
    void OnStart() override;
};

}  // namespace qlor
