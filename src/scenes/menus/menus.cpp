#include "scenes/menus/menus.h"

#include "app/overlays/info_overlay.h"
#include "app/pages/time_of_day_ring.h"
#include "app/settings/data_binding.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/core/files.h"
#include "engine/headset/headset.h"
#include "engine/headset/tracked_pose.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "engine/render/shading/material.h"
#include "engine/sound/sound_source.h"
#include "flight/replay/replay_ui.h"
#include "foundation/layers.h"
#include "scenes/menus/controller_picture.h"
#include "scenes/menus/flight_panels.h"
#include "scenes/menus/main_panel.h"
#include "scenes/menus/sun_ring_mount.h"
#include "scenes/pages/flight_pages.h"
#include "ui/camera/vr_camera_reorient_trigger.h"
#include "ui/pointing/ring_raycaster.h"
#include "ui/surface/cylinder.h"
#include "ui/surface/overlay_camera.h"
#include "ui/surface/ui_cylinder_raycaster.h"
#include "ui/surface/ui_switcher.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// Metres.
constexpr float kLaserWidth = 0.004f;
constexpr float kPointerMarkSize = 0.4f;  ///< before the raycaster's scale of about 0.06

/// A box of `size` that runs from its object's origin one unit along +z, to be stretched.
std::shared_ptr<Mesh> Beam(float width) {
    MeshData data = MakeBox({width, width, 1});
    for (float3& position : data.positions) position.z += 0.5f;
    return std::make_shared<Mesh>(std::move(data));
}

/// The sun's path, drawn over the sky and behind the planet, which the player drags to turn the time of day; its
/// mount, the ring's parent, brings it before the menu that `facing` turns.
void BuildSunRing(SceneObject& sunRing, SceneObject& facing) {
    auto material = MakeMaterial("ui/sun_ring", RenderState::Transparent(BlendMode::Additive, CullMode::None));
    material->SetColor(kMainColor, Look::kAccent);
    sunRing.Add<MeshRenderer>({.materials = {std::move(material)}});
    RingRaycaster& ring = sunRing.Add<RingRaycaster>();
    sunRing.Add<TimeOfDayRing>();
    sunRing.Parent()->Add<SunRingMount>({ring, facing});
}

/// The tick of every button that the pointer reaches or clicks, as loud as the other effects.
void BuildClickSound(SceneObject& presenter) {
    SceneObject& click = presenter.AddChild("Click");
    SoundSource& source =
        click.Add<SoundSource>(SoundSource::Setup{.clip = Mixer::Get().Load(BakedPath("music/click.wav"))});
    click.Add<ClickSound>();
    DataBinding::INSTANCE()->AddPropertyChangeListener<float>(
        "audio.effectsVolume", {&source, [&source](float volume) { source.SetVolume(volume / 100); }});
}

/// The size of the information cards' canvas, which the largest card fills, canvas units; and metres of one unit in
/// flight.
constexpr float2 kCardSize{630, 210};
constexpr float kCardUnitMetres = 0.8f / 480;

/// The information cards that a flight shows over its view: a canvas of their own, drawn into a picture that stands
/// ahead, just below the line of sight. The controls and the score have cards; the camera's, which nothing shows, is
/// empty.
InfoOverlay& BuildInformation(SceneObject& presenter) {
    SceneObject& info = presenter.AddChild("Information", {.active = false});
    SceneObject& canvas = info.AddChild("Canvas", {.position = {0, 0, 1}, .layer = Layers::kInfoCanvas});
    canvas.Add<CanvasRect>(CanvasRectSettings::Fixed(kCardSize));
    canvas.Add<Canvas>();
    canvas.Add<vdUiStyle>();
    SceneObject& card = info.AddChild("Card", {.position = {0, -0.02f, 2}, .scale = {kCardSize * kCardUnitMetres, 1}});
    CompositorLayer& picture = card.Add<CompositorLayer>();
    SceneObject& camera = info.AddChild("Canvas camera");
    camera.Add<Camera>({.cullingMask = MaskOf(Layers::kInfoCanvas), .clearColor = kTransparent, .orthographic = true});
    camera.Add<OverlayCamera>(
        {.width = int(kCardSize.x), .height = int(kCardSize.y), .mipmap = true, .overlays = {picture}});
    const Blueprint none = [](SceneObject&) {};
    const Blueprint controls = [](SceneObject& parent) {
        SceneObject& card = parent.AddChild("Controls card").Add<CanvasRect>().Object();
        BuildControllerPicture(BuildControlsCard(card, Headset::Get().IsPresent()));
    };
    const Blueprint score = [](SceneObject& parent) {
        BuildScoreCard(parent.AddChild("Score card").Add<CanvasRect>().Object());
    };
    return info.Add<InfoOverlay>({canvas, {controls, none, score}});
}

}  // namespace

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
    BuildSunRing(sunRing, presenter);
    SceneObject& root = presenter.AddChild("Menu", {.active = false});
    SceneObject& surface = root.AddChild("Surface");
    // One material shows the menus' picture, on the compositor layer or on the surface's own mesh; the developer
    // settings tune its "_Gamma".
    const std::shared_ptr<Material> surfaceMaterial =
        MakeMaterial("ui/menu_surface", RenderState::Flat(BlendMode::Premultiplied));
    surfaceMaterial->SetColor(kMainColor, kWhite);
    surfaceMaterial->SetFloat("_Gamma", 1);  // the picture as it is, until the settings tune it
    auto& overlay =
        surface.AddChild("Layer").Add<CompositorLayer>({.shape = LayerShape::Cylinder, .material = surfaceMaterial});
    auto& collider = root.AddChild("Collider").Add<MeshCollider>();
    surface.Add<MeshRenderer>({.materials = {surfaceMaterial}});
    // The canvas stands a metre in front of its own camera, on a layer that no other camera sees.
    SceneObject& canvas = root.AddChild("Canvas", {.position = {0, 0, 1}, .layer = Layers::kMenuCanvas});
    canvas.Add<CanvasRect>();
    canvas.Add<Canvas>();
    canvas.Add<vdUiStyle>();
    SceneObject& camera = root.AddChild("Canvas camera");
    camera.Add<Camera>({.cullingMask = MaskOf(Layers::kMenuCanvas), .clearColor = kTransparent, .orthographic = true});
    SceneObject& pointerMark = surface.AddChild("Pointer mark");
    pointerMark.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeBox({kPointerMarkSize, kPointerMarkSize, 0.02f})),
                                   .materials = {MakeUnlitMaterial(Look::kInk)}});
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
                                          .overlayCamera = camera.Add<OverlayCamera>(
                                              {.mipmap = true, .overlays = {overlay}, .materials = {surfaceMaterial}}),
                                          .uiCamera = uiCamera,
                                          .uiCylinder = surface.Add<Cylinder>({overlay, collider}),
                                          .uiCanvas = canvas,
                                          .controller = root.AddChild("Controller")});
    BuildReplayPage(*ui.replayUi);
    canvas.Add<UiCyliderRaycaster>({ui.uiCylinder, pointerMark});
    BuildMainPanel(*ui.mainUi);
    BuildPausePanel(*ui.pauseUi);
    BuildDebriefingPanel(*ui.debriefingUi);
    BuildBriefingPanel(*ui.briefingUi);
    BuildOnboardingPanel(*ui.onboardingUi);
    // With the controller, so that it shows only with the menus, and not in the cockpit.
    SceneObject& laser = ui.controller->AddChild("Laser");
    laser.Add<MeshRenderer>({.mesh = Beam(kLaserWidth), .materials = {MakeUnlitMaterial(Look::kAccent)}});
    BuildClickSound(presenter);
    auto& pointerInput = presenter.Add<PointerInput>();
    pointerInput.cursor = presenter.Add<MyCursor>(Handle<SceneObject>(laser));
    InfoOverlay& info = BuildInformation(presenter);
    return {ui,
            planetCamera.Get<Camera>(),
            uiCamera,
            surface,
            surfaceMaterial,
            collider,
            *ui.controller,
            pointerMark,
            surface.AddChild("Logo").Add<CompositorLayer>(),
            info,
            pointerInput};
}

}  // namespace qlor
