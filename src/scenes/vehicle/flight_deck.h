#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace qlor {

class Material;
class SceneObject;
struct Vehicle;

/// The flight deck as the cockpit view shows it: the baked model in body axes on the flight-deck layer, with the
/// stick and the speed-brake lever on the vehicle's objects of those names, which the orbiter turns.
struct FlightDeck {
    /// Where a live display or instrument sits on the forward panel, facing the eye, in body axes.
    struct Mount {
        float3 position;
        quaternion rotation;
    };

    /// What the outside view hides: the deck and the meshes on the stick and the lever.
    std::vector<Handle<SceneObject>> parts;
    /// What every part is drawn with; it takes the panels' parallax and the shadows' softness.
    std::shared_ptr<Material> material;
    std::optional<Mount> multiFunctionScreen, analogScreen, attitudeBall, headingTicker;
};

/// Loads the baked deck and places it on `vehicle`, moving the stick's and the lever's pivots to where the model has
/// them. Without the baked model it warns and returns no parts: the pages then float in front of the eye.
FlightDeck BuildFlightDeck(const Vehicle& vehicle);

}  // namespace qlor
