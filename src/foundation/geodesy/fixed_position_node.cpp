/*
 * Stores an object's planet-fixed pose and converts it to a scene pose through the
 * FixedReferenceFrame whenever a setter runs. The node registers with that frame on creation, and
 * the frame re-places it when the origin moves, until OnDestroy takes it out.
 */
#include "foundation/geodesy/fixed_position_node.h"

#include "engine/physics/rigid_body.h"
#include "foundation/geodesy/fixed_reference_frame.h"

namespace qlor {

double3 GeodeticPosition::fixedPosition() const {
    return FixedReferenceFrame::INSTANCE()->geoid.GeodeticToEcef(longitude, latitude, altitude);
}

void FixedPositionNode::SetFixedPosition(const double3& position) {
    if (lockFixedPosition) return;
    mFixedPosition = position;
    Object().SetPosition(FixedReferenceFrame::INSTANCE()->ToScene(position));
}

void FixedPositionNode::SetFixedRotation(const quaternion& rotation) {
    if (lockFixedPosition) return;
    mFixedRotation = glm::normalize(rotation);
    Object().SetRotation(FixedReferenceFrame::INSTANCE()->fixedToSceneRotation * mFixedRotation);
}

void FixedPositionNode::Reinitialize() {
    if (!initialPosition) return;
    // The position goes first because the rotation is computed from mFixedPosition. The lock goes
    // last because both setters return early once it is set.
    SetFixedPosition(initialPosition->fixedPosition());
    SetFixedRotation(FixedReferenceFrame::INSTANCE()->geoid.LocalFrameRotationAt(mFixedPosition));
    lockFixedPosition = true;
}

void FixedPositionNode::OnCreate() {
    // Looked up before AddNode, which places the node at once and turns the body's angular
    // velocity through this handle.
    rigidbody = Object().Find<RigidBody>();
    Reinitialize();
    FixedReferenceFrame::INSTANCE()->AddNode(*this);
}

void FixedPositionNode::OnDestroy() {
    if (const auto frame = FixedReferenceFrame::INSTANCE()) frame->RemoveNode(*this);
}

void FixedPositionNode::ListMembers(MemberSearch& members) {
    members.Property("fixedPosition", *this, &FixedPositionNode::FixedPosition, &FixedPositionNode::SetFixedPosition);
    members.Property("fixedRotation", *this, &FixedPositionNode::FixedRotation, &FixedPositionNode::SetFixedRotation);
}

}  // namespace qlor
