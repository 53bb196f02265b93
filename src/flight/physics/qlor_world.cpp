/*
 * Gives the pull of gravity at a position and derives the start time and the spin from the public
 * fields when the component is created.
 */
#include "flight/physics/qlor_world.h"

#include <numbers>

#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"

namespace qlor {

void QLorWorld::SetTrackingNode(const Handle<FixedPositionNode>& node) {
    mTrackingNode = node;
    if (node) FixedReferenceFrame::INSTANCE()->SetFixedOrigin(node->FixedPosition());
}

double3 QLorWorld::gravityAt(const double3& position) const {
    constexpr double kStandardGravity = 9.80665;
    const auto frame = FixedReferenceFrame::INSTANCE();
    // The position changes only the direction, and a flat frame ignores it.
    return kStandardGravity * (frame->flat ? double3(0, -1, 0) : frame->geoid.GravityDirection(position));
}

void QLorWorld::OnCreate() {
    LogInfo("QLorWorld created");
    // A start one day into 2001 gives 86400, an earlier one a negative number.
    mStartTime = static_cast<double>(startTime.UtcDateTime().Ticks() - DateTime(2001, 1, 1).Ticks()) / kTicksPerSecond;
    mAngularVelocity = {0, 2 * std::numbers::pi / sideralDay, 0};
}

void QLorWorld::OnStart() { LogInfo("QLorWorld started"); }

}  // namespace qlor
