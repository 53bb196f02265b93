#pragma once

namespace qlor {

class SceneObject;
struct Vehicle;

/// Builds the chase view under `parent`, which must not turn: its rig, the head camera on it and the comfort vignette,
/// and the chase camera's component on the vehicle. Returns the rig, which the camera set shows and hides.
SceneObject& BuildChaseRig(const Vehicle& vehicle, SceneObject& parent);

}  // namespace qlor
