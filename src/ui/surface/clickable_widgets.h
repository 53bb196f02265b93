#pragma once

#include <vector>

#include "engine/math/math.h"

namespace qlor {

class SceneObject;
class UiCyliderRaycaster;

/// A button, a date picker's arrow or another graphic that hears clicks, that the pointer can click now, and where its
/// middle lies. Its object's name is its label.
struct ClickableWidget {
    SceneObject* widget;
    UiCyliderRaycaster* surface;
    float2 point;  ///< In the canvas's frame.

    /// Where the middle lies on the surface's collider, in the scene: where a ray must meet the surface to click it.
    float3 ScenePoint() const;
    /// Where the middle is drawn, in the scene: where a player sees it.
    float3 DrawnPoint() const;

private:
    /// The middle's place across the canvas, 0 to 1 each way.
    float2 Share() const;
};

/// The widgets, on every curved surface that takes the pointer, whose middle is on the canvas, not covered by another
/// target, and which are not disabled unless `orDisabled`: what a player sees and can click, or point at.
std::vector<ClickableWidget> ClickableWidgets(bool orDisabled = false);

}  // namespace qlor
