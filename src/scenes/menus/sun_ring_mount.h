#pragma once

#include "engine/scene/component.h"

namespace qlor {

class RingRaycaster;

/// Holds the sun's ring where the player can reach it. Over the globe the ring follows the sun's daily path; where
/// the player chooses the time (the approach and the conditions pages) that path is mostly overhead or behind, so
/// the mount turns the ring into an arch across the sky just above the menu, ahead of its facing, whatever the
/// season. A drag along it turns the time as on the true path: the ring keeps its own turn and band, only its mount
/// moves, easing from one place to the other.
class SunRingMount final : public Component {
public:
    struct Setup {
        Handle<RingRaycaster> ring;  ///< On a child of this object.
        Handle<SceneObject> facing;  ///< Whose forward and up the menu faces.
    };

    explicit SunRingMount(Setup setup) : mSetup(std::move(setup)) {}

    /// Degrees above the facing's forward at which the arch crosses it.
    static constexpr float kArchElevation = 22;

private:
    void OnLateUpdate() override;

    Setup mSetup;
};

}  // namespace qlor
