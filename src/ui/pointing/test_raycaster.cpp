/*
 * Passes hits on a collider to the shared press handling; dragging is raised first, so it starts
 * with the cast after the press.
 */
#include "ui/pointing/test_raycaster.h"

#include "engine/physics/collider.h"

namespace qlor {

void TestRaycaster::Raycast(PointerEvent& eventData, std::vector<PointerHit>&) {
    constexpr float kReach = 1e9f;
    if (!eventData.ray) return;
    if (mClick) onPointerDragged(*eventData.ray);
    SetHover(Object().Get<Collider>().Raycast(*eventData.ray, kReach).has_value());
    if (mHover) BeginPress(eventData);
    EndPress(eventData);
}

}  // namespace qlor
