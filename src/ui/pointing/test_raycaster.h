#pragma once

#include "ui/pointing/pointer_target.h"

namespace qlor {

/// Makes the Collider on its object a target of the pointer.
class TestRaycaster final : public PointerTarget {
public:
    using RayDraggedEvent = Event<const Ray&>;

    void Raycast(PointerEvent& eventData, std::vector<PointerHit>& resultAppendList) override;

    /// Raised in every frame of a press.
    RayDraggedEvent onPointerDragged;
};

}  // namespace qlor
