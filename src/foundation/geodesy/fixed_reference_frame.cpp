/*
 * Moves the scene's origin over the planet and keeps the registered nodes in step. A move first
 * reads scene poses back into planet-fixed ones, then changes the origin and axes, then writes
 * every node's scene pose anew.
 */
#include "foundation/geodesy/fixed_reference_frame.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "foundation/geodesy/fixed_position_node.h"

namespace qlor {

void FixedReferenceFrame::SetFixedOrigin(const double3& origin) {
    const double3 target = origin;  // It may be a node's own position, which is about to change.
    // This has to run while the old origin and rotation still stand, since ToFixed reads both.
    UpdateFixedTransformsOnAllNodes();
    const quaternion oldSceneToFixed = sceneToFixedRotation;
    mFixedOrigin = target;
    // The flat world's own axes are the scene's: x east, y up and z north everywhere on its plane.
    sceneToFixedRotation = flat ? kNoRotation : geoid.LocalFrameRotationAt(target);
    fixedToSceneRotation = glm::inverse(sceneToFixedRotation);
    // The product takes a vector from the old scene axes through the fixed frame to the new ones.
    // On a flat world, moving the origin from z = 0 to z = 100 turns nothing and shifts a node at
    // z = 150 to scene z = 50.
    UpdateSceneTransformsOnAllNodes(fixedToSceneRotation * oldSceneToFixed);
}

void FixedReferenceFrame::AddNode(FixedPositionNode& node) {
    PlaceInScene(node, fixedToSceneRotation);
    mNodes.push_back(&node);
}

void FixedReferenceFrame::RemoveNode(FixedPositionNode& node) {
    const auto found = std::ranges::find(mNodes, &node);
    if (found == mNodes.end()) return;
    // Erasing during a walk would shift later nodes under ForEachNode's index, so the slot is only
    // emptied until EndWalk.
    if (mWalks > 0) {
        *found = nullptr;
    } else {
        mNodes.erase(found);
    }
}

void FixedReferenceFrame::EndWalk() {
    if (--mWalks == 0) std::erase(mNodes, nullptr);
}

void FixedReferenceFrame::UpdateFixedTransformsOnAllNodes() {
    ForEachNode([this](FixedPositionNode& node) {
        if (node.lockFixedPosition) return;
        // Both parts are read before the setters run, because each setter also moves the object.
        const Pose pose = node.Object().ScenePose();
        node.SetFixedPosition(ToFixed(pose.position));
        node.SetFixedRotation(sceneToFixedRotation * pose.rotation);
    });
}

void FixedReferenceFrame::UpdateSceneTransformsOnAllNodes(const quaternion& deltaSceneRotation) {
    ForEachNode([&](FixedPositionNode& node) { PlaceInScene(node, deltaSceneRotation); });
}

void FixedReferenceFrame::PlaceInScene(FixedPositionNode& node, const quaternion& deltaSceneRotation) const {
    node.Object().SetScenePose({ToScene(node.FixedPosition()), fixedToSceneRotation * node.FixedRotation()});
    if (RigidBody* body = node.rigidbody.Get()) body->SetAngularVelocity(deltaSceneRotation * body->AngularVelocity());
}

}  // namespace qlor
