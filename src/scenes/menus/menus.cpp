#include "scenes/menus/menus.h"

#include "app/overlays/info_overlay.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/headset/tracked_pose.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "flight/replay/replay_ui.h"
#include "scenes/layers.h"
#include "ui/camera/vr_camera_reorient_trigger.h"
#include "ui/pointing/ring_raycaster.h"
#include "ui/surface/cylinder.h"
#include "ui/surface/overlay_camera.h"
#include "ui/surface/ui_switcher.h"

namespace qlor {

Menus BuildMenus(SceneObject& sunRing) {
    SceneObject& presenter = SceneObject::Create("Menu presenter", {.layer = Layers::kMenu});
    SceneObject& planetCamera = presenter.AddChild("Planet camera");
    planetCamera.Add<TrackedPose>(TrackedPose::Source::Head);
    planetCamera.Add<VrCameraReorientTrigger>();
    planetCamera.Add<Camera>({.cullingMask = MaskOf(Layers::kScenery, Layers::kMarkers), .farPlane = 1e8f});
    SceneObject& head = presenter.AddChild("Menu camera");
    head.Add<TrackedPose>(TrackedPose::Source::Head);
    auto& uiCamera = head.Add<Camera>(
        {.order = 100, .cullingMask = MaskOf(Layers::kMenu, Layers::kTitles), .clearMode = ClearMode::DepthOnly});
    sunRing.Add<RingRaycaster>();
    SceneObject& root = presenter.AddChild("Menu", {.active = false});
    SceneObject& surface = root.AddChild("Surface");
    auto& overlay = surface.AddChild("Layer").Add<CompositorLayer>({.shape = LayerShape::Cylinder});
    auto& collider = root.AddChild("Collider").Add<MeshCollider>();
    surface.Add<MeshRenderer>();
    SceneObject& canvas = root.AddChild("Canvas");
    canvas.Add<CanvasRect>();
    SceneObject& camera = root.AddChild("Canvas camera");
    camera.Add<Camera>({.cullingMask = 0, .clearColor = kTransparent});
    const auto panel = [&](const char* name) -> SceneObject& {
        return canvas.AddChild(name, {.active = false}).Add<CanvasRect>().Object();
    };
    auto& ui = presenter.Add<UiSwitcher>({.uiRoot = root,
                                          .planetCamera = planetCamera,
                                          .mainUi = panel("Main"),
                                          .pauseUi = panel("Pause"),
                                          .debriefingUi = panel("Debriefing"),
                                          .briefingUi = panel("Briefing"),
                                          .replayUi = panel("Replay"),
                                          .onboardingUi = panel("Onboarding"),
                                          .overlayCamera = camera.Add<OverlayCamera>({.overlays = {overlay}}),
                                          .uiCamera = uiCamera,
                                          .uiCylinder = surface.Add<Cylinder>({overlay, collider}),
                                          .uiCanvas = canvas,
                                          .controller = root.AddChild("Controller")});
    ui.replayUi->Add<ReplayUI>();
    SceneObject& info = presenter.AddChild("Information", {.active = false});
    const Blueprint empty = [](SceneObject&) {};
    return {ui,
            planetCamera.Get<Camera>(),
            uiCamera,
            surface,
            MakeUnlitMaterial(kWhite),
            collider,
            *ui.controller,
            surface.AddChild("Pointer mark"),
            surface.AddChild("Logo").Add<CompositorLayer>(),
            info.Add<InfoOverlay>({info.AddChild("Canvas"), {empty, empty, empty}}),
            presenter.Add<PointerInput>()};
}

}  // namespace qlor
