/*
 * Keeps at most one card under the canvas, replacing the old one on each showing.
 */
#include "app/overlays/info_overlay.h"

namespace qlor {

void InfoOverlay::ShowInfoOverlay(InfoOverlayType type) {
    // CONTROLLER_INFO, 1, takes element 0. NONE wraps to a huge index, so at() throws before the
    // old card is touched.
    const Blueprint& overlay = overlays.at(static_cast<size_t>(type) - 1);
    DestroyChildren();
    Instantiate(overlay, *canvas);
    currentOverlay = type;
    Object().SetActive(true);
}

void InfoOverlay::HideOverlay() {
    if (!IsRunning()) return;
    DestroyChildren();
    currentOverlay = InfoOverlayType::NONE;
    Object().SetActive(false);
}

void InfoOverlay::DestroyChildren() {
    for (SceneObject* child : canvas->Children()) child->Destroy();
}

}  // namespace qlor
