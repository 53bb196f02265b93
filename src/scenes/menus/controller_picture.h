#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/scene/layers.h"

namespace qlor {

class Material;
class SceneObject;

/// How a picture of the hand controller is taken: its size, the layer of its stage, and the camera, which looks along
/// +z at the stage's origin from `distance` in front of it. A field of view of 0 asks for a flat view `height` high.
/// Lengths are in the stage's units, which are those of the area that shows the picture.
struct ControllerView {
    int2 texels{512};
    Layer layer;
    float distance = 0.45f;
    float fieldOfView = 26;
    float height = 0;
};

/// The controller's moving parts, hung below the object given to AddControllerModel as the model places them. The
/// materials' "_Color" is the light that the part gives off: black while it rests, white while it is pressed.
struct ControllerModelParts {
    Handle<SceneObject> trigger;   ///< Pulled by a turn about its own x axis.
    Handle<SceneObject> back;      ///< The back button.
    Handle<SceneObject> touchpad;  ///< No mesh: the pad's frame, x right and y toward the tip, the pad ±0.5 across.
    Handle<SceneObject> touch;     ///< The mark of a finger, a child of the touchpad, placed in its units.
    std::shared_ptr<Material> triggerMaterial, backMaterial;
};

/// Makes `area`, an object with a CanvasRect, show what a camera of its own sees on the returned stage, a child of
/// `area` on `view.layer`. Returns null, with a warning that says why, when the controller's model has not been baked;
/// the area then stays empty.
SceneObject* AddControllerStage(SceneObject& area, const ControllerView& view);

/// Hangs the controller's body and parts below `parent` in the model's metres, its origin the middle of the
/// controller's bounds; the parts take `parent`'s layer. Returns the parts that the model has.
ControllerModelParts AddControllerModel(SceneObject& parent);

/// Fills `area`, an object with a CanvasRect on an information card, with a picture of the hand controller turning
/// and pulling its trigger: the baked model on a stage of its own, where a camera that sees nothing else draws it,
/// lit, into the picture. Without the baked model the area stays empty, with a warning that says why.
void BuildControllerPicture(SceneObject& area);

}  // namespace qlor
