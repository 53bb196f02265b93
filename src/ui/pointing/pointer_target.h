#pragma once

#include "engine/canvas/pointer/raycaster.h"
#include "engine/core/event.h"

namespace qlor {

/// Something in the scene that is pointed at directly. It reports no hits, and so hides nothing from the pointer, but
/// follows the ray by itself. A press ends wherever the button is let go, or when the target is disabled.
class PointerTarget : public Raycaster {
public:
    /// The click comes as the button goes down.
    Event<> onPointerEnter, onPointerExit, onPointerClick, onPointerDown, onPointerUp;

protected:
    void SetHover(bool hover);
    /// These return whether the event began, or ended, a press.
    bool BeginPress(const PointerEvent& eventData);
    bool EndPress(const PointerEvent& eventData);

    void OnDisable() override;

    bool mHover = false;
    bool mClick = false;
};

}  // namespace qlor
