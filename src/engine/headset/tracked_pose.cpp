/*
 * Copies the headset's current head pose, controller pose or pointing ray into the object's local
 * pose, once on enabling and again at each update, so that the parent's transform places it in the
 * scene.
 */
#include "engine/headset/tracked_pose.h"

#include "engine/headset/headset.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void TrackedPose::OnUpdate() {
    const Headset& headset = Headset::Get();
    const Controller& controller = headset.ActiveController();
    switch (mSource) {
        case Source::Head: return Object().SetLocalPose(headset.Head());
        case Source::Controller: return Object().SetLocalPose(controller.pose);
        case Source::Pointer:
            return Object().SetLocalPose({controller.pointer.origin, LookRotation(controller.pointer.direction)});
    }
}

}  // namespace qlor
