#pragma once

#include <memory>

#include "engine/core/handle.h"

namespace qlor {

class SceneObject;
class VDLightsource;
class VDShadowCamera;
struct VDLightGroup;

/// Gives `vehicle` the orthographic cameras that draw its shadows, each on only while its light shines on the
/// vehicle: one in the light of `sun`, serving the sun's first group, and two in a runway's two floodlights, serving
/// `floodlit`, the floodlights' group, with the scene's one `XenonShadows`, which hands their maps to the ground.
/// Returns the sun's camera, whose map the terrain reads.
Handle<VDShadowCamera> AddVehicleShadows(SceneObject& vehicle, VDLightsource& sun,
                                         const std::shared_ptr<VDLightGroup>& floodlit);

}  // namespace qlor
