#pragma once

#include <memory>

namespace qlor {

class SceneObject;
struct VDLightGroup;

/// Gives `vehicle` the two orthographic cameras that draw its shadows in a runway's two floodlights, each serving
/// `floodlit`, the floodlights' group, and the scene's one `XenonShadows`, which hands their maps to the ground. A
/// camera is on only while its floodlight shines on the vehicle.
void AddFloodlightShadows(SceneObject& vehicle, const std::shared_ptr<VDLightGroup>& floodlit);

}  // namespace qlor
