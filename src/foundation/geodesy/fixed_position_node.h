#pragma once

#include "engine/scene/component.h"
#include "foundation/reinitializable.h"

namespace qlor {

class RigidBody;

/// A place, in degrees and metres above the ellipsoid.
struct GeodeticPosition {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;

    /// On the floating origin's geoid.
    double3 fixedPosition() const;
};

/// Keeps its object at one place on the planet, in double precision, wherever the floating origin goes. Add it after
/// the object's RigidBody.
class FixedPositionNode : public Component, public IReinitializable {
public:
    /// With an initial position the node stands there facing north, and is locked.
    explicit FixedPositionNode(std::optional<GeodeticPosition> initialPosition = {})
        : initialPosition(initialPosition) {}

    const double3& FixedPosition() const { return mFixedPosition; }
    const quaternion& FixedRotation() const { return mFixedRotation; }
    /// These move the object too, and do nothing while the node is locked.
    void SetFixedPosition(const double3& position);
    void SetFixedRotation(const quaternion& rotation);

    void Reinitialize() override;

    std::optional<GeodeticPosition> initialPosition;
    Handle<RigidBody> rigidbody;
    bool lockFixedPosition = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ListMembers(MemberSearch& members) override;

    double3 mFixedPosition{0};
    quaternion mFixedRotation = kNoRotation;
};

}  // namespace qlor
