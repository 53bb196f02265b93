#pragma once

#include <span>

#include "engine/render/resources/mesh.h"
#include "sky/star_catalogue.h"

namespace qlor {

class SceneObject;

/// The stars as one mesh of small quads that the star shader (`sky/stars`) draws at infinity, each a few pixels
/// across however far the eye: a vertex's position is its star's direction, its extra channel the corner (x, y) and
/// the size in pixels. The directions are in the scene's axes as the sky's star rotation `_StarRotation` undoes them:
/// a catalogue direction (x, y, z) becomes (z, y, −x), and the shader turns it by the inverse of that rotation.
MeshData MakeStarFieldMesh(std::span<const StarLight> stars);

/// Adds the stars of `PointCloudSources::StarLights` under `parent`, behind everything and under the sky's light,
/// which hides them by day. A missing or unreadable catalogue is logged, and the sky has no stars.
void BuildStarField(SceneObject& parent);

}  // namespace qlor
