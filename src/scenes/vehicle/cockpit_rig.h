#pragma once

#include <memory>

#include "scenes/vehicle/vehicle.h"

namespace qlor {

/// The views of a flight: a `CameraSwitcher` whose cockpit entry is a camera at the pilot's eye, and the HUD seen
/// from it: the HUD's own camera drawing its symbols into a picture that a layer at infinity shows 5° below the
/// boresight, through the combiner glass. Returns the flight deck's material, none without the deck's model.
std::shared_ptr<Material> BuildCockpitRig(const Vehicle& vehicle, SceneObject& parent);

/// What draws the HUD's symbols: its font in phosphor green, added to what lies behind.
std::shared_ptr<Material> MakeHudMaterial();

}  // namespace qlor
