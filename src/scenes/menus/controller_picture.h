#pragma once

namespace qlor {

class SceneObject;

/// Fills `area`, an object with a CanvasRect on an information card, with a picture of the hand controller turning
/// and pulling its trigger: the baked model on a stage of its own, where a camera that sees nothing else draws it,
/// lit, into the picture. Without the baked model the area stays empty, with a warning that says why.
void BuildControllerPicture(SceneObject& area);

}  // namespace qlor
