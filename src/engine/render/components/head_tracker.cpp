/*
 * Copies the headset's head pose into the object's local pose.
 */
#include "engine/render/components/head_tracker.h"

#include "engine/headset/headset.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void HeadTracker::OnUpdate() { Object().SetLocalPose(Headset::Get().Head()); }

}  // namespace qlor
