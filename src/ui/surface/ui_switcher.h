#pragma once

#include "engine/scene/component.h"

namespace qlor {

class Camera;
class Cylinder;
class OverlayCamera;

struct UiSwitcherParts {
    Handle<SceneObject> uiRoot;
    Handle<SceneObject> planetCamera;
    /// The panels. Each has a CanvasRect.
    Handle<SceneObject> mainUi, pauseUi, debriefingUi, briefingUi, replayUi, onboardingUi;
    Handle<OverlayCamera> overlayCamera;
    Handle<Camera> uiCamera;
    Handle<Cylinder> uiCylinder;
    /// The canvas that holds the panels. It takes the size of the one that is shown.
    Handle<SceneObject> uiCanvas;
    Handle<SceneObject> controller;
};

/// The menu presenter: it shows one panel at a time, and shapes and places the curved surface for it.
class UiSwitcher final : public Component, public UiSwitcherParts {
public:
    using Setup = UiSwitcherParts;

    enum class EUiDisplayMode { MAIN_MENU, EXTERNAL_VIEW, COCKPIT_VIEW };

    explicit UiSwitcher(Setup setup) : UiSwitcherParts(std::move(setup)) {}

    /// `rotation` is a height: the metres by which the surface is raised, at its size outside the cockpit.
    void ShowMenu(EUiDisplayMode mode, const Handle<SceneObject>& panel, float rotation = 0);
    void HideMenu();
    /// Fits the panel that is showing, if any, to another view.
    void ToggleDisplay(EUiDisplayMode mode);

    bool uiIsShowing = false;

private:
    void ConfigureUi(EUiDisplayMode mode);

    Handle<SceneObject> mActivePanel;
    float mAspect = 1;
    float mCurrentRotation = 0;
};

}  // namespace qlor
