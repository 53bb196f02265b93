#pragma once

#include "engine/scene/component.h"
#include "foundation/serialized_date_time.h"

namespace qlor {

class FixedPositionNode;

/// The planet's constants. It sits beside the `FixedReferenceFrame`.
class QLorWorld final : public Component {
public:
    static constexpr int ExecutionOrder = -100;
    static constexpr double G = 6.6740831e-11;

    const Handle<FixedPositionNode>& TrackingNode() const { return mTrackingNode; }
    /// Moves the floating origin to the node, once. An empty handle leaves the origin where it is.
    void SetTrackingNode(const Handle<FixedPositionNode>& node);

    /// In m/s² and planet-fixed axes.
    double3 gravityAt(const double3& position) const;

    double mass = 5.9722e24;                    ///< kg
    double sideralDay = 86164.0905;             ///< s
    double rotationIn2001 = 0.280979145462596;  ///< rad
    SerializedDateTime startTime{2001, 1, 1};
    bool runSimulation = true;

    double mStartTime = 0;        ///< seconds from the start of 2001 to `startTime`
    double3 mAngularVelocity{0};  ///< rad/s

private:
    void OnCreate() override;
    void OnStart() override;

    Handle<FixedPositionNode> mTrackingNode;
};

}  // namespace qlor
