#include "scenes/main_scene.h"

#include "app/application_main.h"
#include "app/debugging.h"
#include "app/download/terrain_data_download.h"
#include "app/overlays/info_overlay.h"
#include "app/settings/settings_manager.h"
#include "app/title_sequence.h"
#include "audio/new_audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/files.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/sound/sound_source.h"
#include "flight/airframe.h"
#include "flight/orbiter_behaviour.h"
#include "flight/physics/qlor_world.h"
#include "flight/sites/landing_site.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "foundation/layers.h"
#include "platform/platform_service_plug.h"
#include "scenes/menus/menus.h"
#include "scenes/sites/landing_sites.h"
#include "scenes/sites/vehicle_shadows.h"
#include "scenes/startup/startup_scene.h"
#include "scenes/titles/titles.h"
#include "scenes/vehicle/cockpit_rig.h"
#include "scenes/vehicle/vehicle.h"
#include "sky/astronomy.h"
#include "sky/lights/vd_lightsource.h"
#include "sky/moon_renderer.h"
#include "terrain/qlor_terrain.h"
#include "ui/bound/vd_bound_displays.h"
#include "ui/camera/head_helpers.h"
#include "ui/surface/ui_switcher.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// The corridor's colour where it is drawn in the menus.
constexpr Color kCorridorColor{0.2f, 0.8f, 1.0f, 0.5f};

/// The ground under the eye, which the terrain shapes and places. On the default layer, which the wheels and the radar
/// altimeter see.
Handle<MeshCollider> BuildTerrainCollider() {
    SceneObject& ground = SceneObject::Create("Terrain collider", {.layer = Layer::DEFAULT});
    ground.Add<FixedPositionNode>();
    ground.Add<MeshRenderer>();  // Its mesh is the collider's; without a material it is not drawn.
    return ground.Add<MeshCollider>();
}

/// The sun, the moon and the ring of the menus that sets the time of day. The sky's frame is the floating origin's.
Astronomy& BuildSky(SceneObject& sunRing) {
    SceneObject& sky = SceneObject::Create("Sky", {.layer = Layers::kScenery});
    SceneObject& sun = sky.AddChild("Sun");
    SceneObject& moonPivot = sky.AddChild("Moon pivot");
    SceneObject& moon = moonPivot.AddChild("Moon");
    BuildMoon(moon, sun);
    return sky.Add<Astronomy>({sun, sunRing, moonPivot, moon});
}

SoundSource& AddMusic(SceneObject& application) {
    const float volume = QlorSettings::Root().audio.musicVolume / 100;
    return application.Add<SoundSource>(
        SoundSource::Setup{.clip = Mixer::Get().Load(BakedPath("music/titles.wav")), .volume = volume});
}

/// The logo stands over the main menu's surface.
void PlaceLogo(CompositorLayer& logo) {
    PaintLogo(logo);
    logo.Object().SetLocalPose({.position = {0, 2.75f, 8.5f}});
    logo.Object().SetLocalScale({1.2f, 1.2f, 1});
    logo.Object().SetActive(false);
}

/// The developers' four lines of diagnostics, low on the left of the view in the menus and in flight alike, on the
/// titles' layer, which the menus' camera draws over everything. They show only when asked for.
CanvasText& BuildDiagnostics(SceneObject& head) {
    constexpr float kMetresPerUnit = 0.001f;
    SceneObject& display = head.AddChild(
        "Diagnostics", {.position = {-0.55f, -0.45f, 1.5f}, .scale = float3(kMetresPerUnit), .layer = Layers::kTitles});
    display.Add<CanvasRect>(CanvasRectSettings::Fixed({400, 200}));
    display.Add<Canvas>();
    display.Add<CanvasImage>(
        {.sprite = Look::PanelSprite(), .type = ImageType::Sliced, .color = Look::kPanel, .raycastTarget = false});
    SceneObject& text = display.AddChild("Text");
    text.Add<CanvasRect>(CanvasRectSettings::Filling(18));
    return text.Add<CanvasText>({.font = Look::Bold(),
                                 .style = {.size = 32, .verticalAlign = TextVerticalAlign::Top, .wrap = false},
                                 .color = Look::kInk});
}

/// The pause panel's two switches: the corridor at every site, and the HUD seen from the chase camera. They live on an
/// object that is never hidden, so that the approach page, which shows the corridor, finds it drawn again after a
/// flight that hid it.
void AddDisplaySwitches(SceneObject& root, const Vehicle& vehicle) {
    std::vector<ToggleTarget> corridors;
    for (const LandingSite* site : Scene::Get().FindAll<LandingSite>(Hidden::INCLUDE)) {
        corridors.emplace_back(Handle<Component>(site->GlideslopeMesh()));
    }
    // The group itself is the camera set's to switch; the switch takes its parts.
    std::vector<ToggleTarget> externalHud;
    for (SceneObject* part : vehicle.externalHudGroup->Children()) externalHud.emplace_back(Handle<SceneObject>(*part));
    SceneObject& switches = root.AddChild("Display switches");
    switches.Add<ToggleBehaviour>(ToggleBehaviour::Setup{"settings.showGlideslope", std::move(corridors), {}});
    switches.Add<ToggleBehaviour>(ToggleBehaviour::Setup{"settings.showExternalHud", std::move(externalHud), {}});
}

/// The objects of a flight: its sound, the vehicle's flight model and then its component. The vehicle is created at
/// start-up, under the flight's root while it is still shown, so that its creation resets the stored game state before
/// the first frame. Returns the flight deck's material.
std::shared_ptr<Material> BuildFlight(SceneObject& gameScene, ApplicationMain& main, const Menus& menus,
                                      QLorTerrain& terrain, const std::shared_ptr<VDLightGroup>& litVehicle) {
    gameScene.AddChild("Audio").Add<NewAudio>();
    const Vehicle vehicle = BuildVehicle(Airframe::Load(), &gameScene, main.astronomy);
    litVehicle->materials = vehicle.surfaces;
    terrain.sunShadowCamera = AddVehicleShadows(*vehicle.root, *terrain.sunLight, litVehicle);
    main.orbiterImpl = vehicle.model;
    std::shared_ptr<Material> flightDeck = BuildCockpitRig(vehicle, gameScene);
    OrbiterBehaviour::Setup parts = OrbiterPartsOf(vehicle);
    parts.ui = menus.ui;
    parts.infoOverlay = menus.infoOverlay;
    main.orbiter = vehicle.root->Add<OrbiterBehaviour>(std::move(parts));
    AddDisplaySwitches(main.Object(), vehicle);
    return flightDeck;
}

/// In the order of creation that the components rely on: the floating origin, the settings, the application
/// controller; then the flight. The menus, the sky, the terrain and the titles, to which the controller refers, come
/// between the settings and the controller, and read nothing of it as they are made. In every frame the controller
/// runs before the vehicle and the pause menu (ApplicationMain::ExecutionOrder).
void BuildMainScene() {
    SceneObject& world = SceneObject::Create("World");
    world.Add<FixedReferenceFrame>();
    world.Add<QLorWorld>();
    SceneObject::Create("Settings").Add<SettingsManager>();
    SceneObject::Create("Platform").Add<PlatformServicePlug>();

    SceneObject& sunRing =
        SceneObject::Create("Sun ring mount", {.layer = Layers::kMarkers}).AddChild("Sun ring", {.active = false});
    Astronomy& astronomy = BuildSky(sunRing);
    QLorTerrain& terrain = SceneObject::Create("Terrain", {.layer = Layers::kScenery})
                               .Add<QLorTerrain>(&astronomy.Object().Child("Sun"), BuildTerrainCollider());
    terrain.moonDirection = &astronomy.Object().Child("Moon pivot");
    // One group lights the vehicle: the sun, whose colour the terrain gives it, and at night the runway's two
    // floodlights. Each casts the vehicle's shadow through a camera of its own.
    const auto litVehicle = std::make_shared<VDLightGroup>("Lit vehicle");
    terrain.sunLight =
        astronomy.Object().Child("Sun").Add<VDLightsource>(VDLightsource::Setup{.lightGroups = {litVehicle}});
    BuildStarfield();
    const Menus menus = BuildMenus(sunRing);
    PlaceLogo(menus.logo);
    SceneObject& reference = SceneObject::Create("Intro reference");
    SceneObject& landingSites = SceneObject::Create("Landing sites");
    const std::shared_ptr<Material> corridor = MakeUnlitMaterial(kCorridorColor);
    BuildLandingSites(landingSites, corridor, terrain.terrainCollider, litVehicle);

    SceneObject& application = SceneObject::Create("Application");
    SoundSource& music = AddMusic(application);
    TitleSequence& titles = BuildTitles(menus.ui.Object(), music);
    SceneObject& gameScene = SceneObject::Create("Game");
    ApplicationMain& main = application.Add<ApplicationMain>({.titleSequence = titles,
                                                              .ui = menus.ui,
                                                              .uiCylinder = menus.uiCylinder,
                                                              .cylinderCollider = menus.cylinderCollider,
                                                              .controller = menus.controller,
                                                              .laserTarget = menus.laserTarget,
                                                              .terrain = terrain,
                                                              .astronomy = astronomy,
                                                              .planetCamera = menus.planetCamera,
                                                              .vrCamera = menus.planetCamera.Object(),
                                                              .reference = reference,
                                                              .logo = menus.logo,
                                                              .sunRing = sunRing,
                                                              .gameScene = gameScene,
                                                              .glideslopeMaterial = corridor,
                                                              .landingSitesRoot = landingSites,
                                                              .infoOverlay = menus.infoOverlay,
                                                              .pointerInput = menus.pointerInput});
    // The controller recentres the headset as it is made; this adds the desk's key and the settings' button.
    application.Add<RecenterXRPosition>(Key::Home, false);
    std::shared_ptr<Material> flightDeck = BuildFlight(gameScene, main, menus, terrain, litVehicle);
    // After the flight, whose deck takes the developers' parallax and shadows.
    CanvasText& diagnostics = BuildDiagnostics(menus.uiCamera.Object());
    application.Add<Debugging>({.debugRenderer = *diagnostics.Object().Parent(),
                                .debugText = diagnostics,
                                .UIMaterial = menus.surfaceMaterial,
                                .flightdeckMaterial = std::move(flightDeck)});
    // Hidden only now: the flight's clock handler would otherwise write the sky that the menus show.
    gameScene.SetActive(false);
}

}  // namespace

void RegisterScenes() {
    Scene::Get().Register("MainScene", BuildMainScene);
    Scene::Get().Register("StartupScene", BuildStartupScene);
}

void LoadFirstScene() {
    RegisterScenes();
    // The download screen runs first only in a build that names the archive's address.
    Scene::Get().Load(TerrainAssetUrl().empty() ? "MainScene" : "StartupScene");
}

}  // namespace qlor
