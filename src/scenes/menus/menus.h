#pragma once

#include "engine/scene/scene_object.h"

namespace qlor {

class Camera;
class Collider;
class CompositorLayer;
class InfoOverlay;
class PointerInput;
class UiSwitcher;

/// What the menus are built into.
struct MenuRig {
    /// The tracking space of the two cameras. It gets the UiSwitcher, and what the player sees of the menus is put on
    /// its layer.
    SceneObject& presenter;
    SceneObject& planetCamera;
    /// Sees the presenter's layer, and draws last.
    Camera& uiCamera;
};

/// The parts of the menus that the application works.
struct Menus {
    UiSwitcher& ui;
    SceneObject& uiCylinder;
    Collider& cylinderCollider;
    SceneObject& controller;
    SceneObject& laserTarget;
    CompositorLayer& logo;
    SceneObject& sunRing;
    InfoOverlay& infoOverlay;
    PointerInput& pointerInput;
};

/// Builds the menus, all hidden. The settings must exist.
Menus BuildMenus(const MenuRig& rig);

}  // namespace qlor
