/*
 * Turns pointer states that are reported repeatedly into single enter, exit, press and release
 * events.
 */
#include "ui/pointing/pointer_target.h"

namespace qlor {

void PointerTarget::SetHover(bool hover) {
    // The new state is stored before the event is raised, so listeners already see it, and an
    // unchanged state raises nothing.
    if (std::exchange(mHover, hover) != hover) (hover ? onPointerEnter : onPointerExit)();
}

bool PointerTarget::BeginPress(const PointerEvent& eventData) {
    if (mClick || !eventData.eligibleForClick) return false;
    mClick = true;
    onPointerClick();
    onPointerDown();
    return true;
}

bool PointerTarget::EndPress(const PointerEvent& eventData) {
    if (!mClick || eventData.eligibleForClick) return false;
    mClick = false;
    onPointerUp();
    return true;
}

void PointerTarget::OnDisable() {
    Raycaster::OnDisable();
    EndPress({});
    SetHover(false);
}

}  // namespace qlor
