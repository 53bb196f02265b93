#pragma once

#include <vector>

#include "ui/blueprint.h"

namespace qlor {

/// Shows one card of information during a flight. Its own object is hidden while there is none.
class InfoOverlay final : public Component {
public:
    enum class InfoOverlayType { NONE, CONTROLLER_INFO, CAMERA_INFO, SCORE_INFO };

    struct Setup {
        Handle<SceneObject> canvas;
        std::vector<Blueprint> overlays;  ///< One for each type after NONE.
    };

    explicit InfoOverlay(Setup setup) : canvas(std::move(setup.canvas)), overlays(std::move(setup.overlays)) {}

    void ShowInfoOverlay(InfoOverlayType type);
    void HideOverlay();

    InfoOverlayType currentOverlay = InfoOverlayType::NONE;

private:
    void DestroyChildren();

    Handle<SceneObject> canvas;
    std::vector<Blueprint> overlays;
};

}  // namespace qlor
