#pragma once

#include "engine/core/files.h"

namespace qlor {

class Camera;
class SceneObject;

/// One of everything that the engine draws, and a sound, for developers and for tests. A camera at the origin looks
/// along +z through a vignette, over a blue clear colour, at:
/// - on the left, a lit glTF tower with a red arm to the right and a green one toward the viewer, which hums (looped);
/// - on the right, smoke and sparks;
/// - below, a floor 12 m square whose chequered texture a compute shader fills, redder to the right;
/// - above, a sign on a cylindrical compositor layer: a canvas of texts, a sliced panel, a masked line and a
///   half-transparent button;
/// - low on the right, half a metre away and turned 55 degrees, a label drawn straight into the eyes.
struct SampleScene {
    SceneObject &model, &smoke, &floor, &sign, &signCanvas, &nearLabel;
    Camera& camera;
};

/// Builds it into the running scene. The model is written into `scratch` and read back from there.
SampleScene BuildSampleScene(const Path& scratch);

}  // namespace qlor
