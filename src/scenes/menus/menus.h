#pragma once

#include <memory>

#include "engine/scene/scene_object.h"

namespace qlor {

class Camera;
class Collider;
class CompositorLayer;
class InfoOverlay;
class Material;
class PointerInput;
class UiSwitcher;

/// The parts of the menus that the application works.
struct Menus {
    /// Its object is the tracking space of the two cameras.
    UiSwitcher& ui;
    /// Draws the planet behind the menus, and carries the VrCameraReorientTrigger.
    Camera& planetCamera;
    /// Draws the menus and the titles over whatever the other cameras have drawn.
    Camera& uiCamera;
    SceneObject& uiCylinder;
    std::shared_ptr<Material> surfaceMaterial;
    Collider& cylinderCollider;
    SceneObject& controller;
    SceneObject& laserTarget;
    CompositorLayer& logo;
    InfoOverlay& infoOverlay;
    PointerInput& pointerInput;
};

/// Builds the menus, hidden, and the cameras that show them. The settings must exist. `sunRing`, whose y axis lies
/// along the planet's, is given the ring that sets the time of day; its parent, the ring's mount, a SunRingMount.
Menus BuildMenus(SceneObject& sunRing);

}  // namespace qlor
