#include "scenes/vehicle/cockpit_rig.h"

#include <cmath>

#include "audio/new_audio.h"
#include "displays/hud/hud_behaviour.h"
#include "displays/hud/hud_overlay.h"
#include "engine/core/files.h"
#include "engine/headset/tracked_pose.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/image.h"
#include "engine/render/resources/shapes.h"
#include "engine/render/resources/texture.h"
#include "engine/sound/sound_source.h"
#include "scenes/layers.h"
#include "scenes/vehicle/chase_rig.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

constexpr int kHudPictureTexels = 1024;
constexpr float kHudCentreDegrees = 5;  ///< the HUD's display centre lies this far below the boresight
/// Phosphor green, bright enough over a sunlit cloud deck.
constexpr Color kHudGreen{0.2f, 1.0f, 0.3f, 1.0f};
constexpr Color kSkyColor{0.38f, 0.58f, 0.86f, 1.0f};
constexpr float kCombinerDistance = 0.55f;    ///< metres ahead of the eye
constexpr float kExternalHudDistance = 0.8f;  ///< metres from the pilot's eye to an external HUD's glass
constexpr float kFrameWidth = 0.012f;         ///< metres, the combiner's rim
/// A quarter of a texel of the HUD picture, in HUD units: the symbols' edges move a little between drawn frames.
constexpr float kHudJitter = 0.25f * 2 * HudTriangleBuilder::_hudImageDistance * 0.17632698f / kHudPictureTexels;
constexpr Color kFrameColor{0.02f, 0.02f, 0.025f, 1};
constexpr Color kLensColor{0.02f, 0.05f, 0.03f, 1};
constexpr Color kReflectionColor{0.012f, 0.013f, 0.015f, 1};  // added to what is behind

/// What the comfort setting switches: the rims of the combiner and of the external lens, and two glints on the glass.
struct ComfortParts {
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Handle<SceneObject>> reflections;
};

std::shared_ptr<Material> MakeHudMaterial() {
    auto material = MakeMaterial("hud/hud", RenderState::Flat(BlendMode::Premultiplied));
    material->name = "HUD";
    material->SetTexture(kMainTexture, LoadTexture(BakedPath("hud_font/hud_font.png"),
                                                   {.format = TextureFormat::Rgba8,
                                                    .mipmaps = true,
                                                    .sampling = {.filter = TextureFilter::Trilinear}}));
    material->SetColor(kMainColor, kHudGreen);
    return material;
}

/// The HUD's symbols are drawn in HUD units at their object; its camera stands one image distance behind the display
/// centre, so that a HUD unit subtends what it does to the pilot.
void BuildHudPicture(HudBehaviour& hud, const std::shared_ptr<RenderTexture>& picture) {
    SceneObject& symbols = hud.Object();
    symbols.layer = Layers::kHud;
    symbols.Get<MeshRenderer>().materials = {MakeHudMaterial()};
    const float centre = -HudTriangleBuilder::_hudImageDistance * std::tan(glm::radians(kHudCentreDegrees));
    SceneObject& mount =
        symbols.AddChild("HUD camera mount", {.position = {0, centre, -HudTriangleBuilder::_hudImageDistance}});
    SceneObject& eye = mount.AddChild("HUD camera");
    eye.Add<HudJitter>(kHudJitter);
    hud.overlayCamera = eye.Add<Camera>({.cullingMask = MaskOf(Layers::kHud),
                                         .clearColor = kTransparent,
                                         .nearPlane = 100,
                                         .farPlane = 2 * HudTriangleBuilder::_hudImageDistance,
                                         .target = picture,
                                         .fieldOfView = HudBehaviour::kOverlayFieldOfView});
}

/// Four thin bars round a square glass of side `size`, in the glass's plane.
void AddRim(SceneObject& glass, float size, const std::shared_ptr<Material>& material) {
    const auto bar = std::make_shared<Mesh>(MakeQuad());
    const float half = (size + kFrameWidth) / 2;
    const float3 positions[] = {{0, half, 0}, {0, -half, 0}, {-half, 0, 0}, {half, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const float3 scale = i < 2 ? float3(size + 2 * kFrameWidth, kFrameWidth, 1) : float3(kFrameWidth, size, 1);
        glass.AddChild("Rim", {.position = positions[i] / glass.LocalScale(), .scale = scale / glass.LocalScale()})
            .Add<MeshRenderer>({.mesh = bar, .materials = {material}});
    }
}

/// The picture, as large to the eye as the HUD camera's view, where the combiner reveals it. The layer shows in the
/// cockpit view only; the combiner's rim and glints are comfort parts.
Handle<SceneObject> BuildHudLayer(HudBehaviour& hud, const std::shared_ptr<RenderTexture>& picture,
                                  ComfortParts& comfort) {
    SceneObject& pov = *hud.PilotPOVTransform;
    const float size = 2 * std::tan(glm::radians(HudBehaviour::kOverlayFieldOfView / 2));
    const quaternion down = FromEuler(kHudCentreDegrees, 0, 0);
    SceneObject& layer = pov.AddChild("HUD layer", {.rotation = down, .scale = {size, size, 1}});
    layer.Add<CompositorLayer>({.type = LayerType::Underlay, .texture = picture, .atInfinity = true});
    layer.Add<HUDOverlay>(HUDOverlay::Setup{.hud = hud, .isExternal = false});
    auto glass = MakeUnlitMaterial({0, 0, 0, 0}, {}, RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    glass->state.stencil = kRevealUnderlays;
    glass->name = "Combiner";
    const float glassSize = 1.3f * size * kCombinerDistance;
    SceneObject& combiner = pov.AddChild(
        "Combiner",
        {.position = down * float3(0, 0, kCombinerDistance), .rotation = down, .scale = {glassSize, glassSize, 1}});
    combiner.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {glass}});

    auto rim = MakeUnlitMaterial(kFrameColor, {}, RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    rim->name = "Combiner rim";
    AddRim(combiner, glassSize, rim);
    comfort.materials.push_back(rim);
    auto glint = MakeUnlitMaterial(kReflectionColor, {}, RenderState::Transparent(BlendMode::Additive, CullMode::None));
    const float glints[][2] = {{-0.25f, 0.3f}, {0.2f, -0.15f}};
    for (const auto& [x, y] : glints) {
        comfort.reflections.push_back(combiner.AddChild(
            "Lens reflection",
            {.position = {x, y, -0.001f}, .rotation = FromEuler(0, 0, 35), .scale = {0.6f, 0.012f, 1}}));
        comfort.reflections.back()->Add<MeshRenderer>(
            {.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {glint}});
    }
    return layer;
}

/// The HUD seen from outside: an overlay on each external HUD's glass, a dark lens behind the first, all in the group
/// that the cockpit view hides.
void BuildExternalHuds(const Vehicle& vehicle, const std::shared_ptr<RenderTexture>& picture, ComfortParts& comfort) {
    const float size = 2 * kExternalHudDistance * std::tan(glm::radians(HudBehaviour::kOverlayFieldOfView / 2));
    auto lensGlass = MakeUnlitMaterial(kLensColor, {}, RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    lensGlass->name = "External lens";
    comfort.materials.push_back(lensGlass);
    SceneObject& lens = vehicle.externalHudGroup->AddChild(
        "External lens",
        {.position = vehicle.externalHuds[0]->LocalPosition() + float3(0, 0, 0.01f), .scale = {size, size, 1}});
    lens.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {lensGlass}});
    for (const Handle<SceneObject>& external : vehicle.externalHuds) {
        external->SetLocalScale({size, size, 1});
        external->Add<CompositorLayer>({.type = LayerType::Overlay, .texture = picture});
        external->Add<HUDOverlay>(HUDOverlay::Setup{.hud = vehicle.hud, .externalLens = lens, .isExternal = true});
    }
}

}  // namespace

void BuildCockpitRig(const Vehicle& vehicle, SceneObject& parent) {
    HudBehaviour& hud = *vehicle.hud;
    hud.PilotPOVTransform = vehicle.PilotPOVTransform;
    const auto picture =
        std::make_shared<RenderTexture>(RenderTextureOptions{.width = kHudPictureTexels,
                                                             .height = kHudPictureTexels,
                                                             .mipmaps = true,
                                                             .sampling = {.filter = TextureFilter::Trilinear}});
    BuildHudPicture(hud, picture);
    // Shown by whichever view's HUD overlay is enabled, and not before.
    hud.Object().SetActive(false);
    ComfortParts comfort;
    const Handle<SceneObject> internalHud = BuildHudLayer(hud, picture, comfort);
    BuildExternalHuds(vehicle, picture, comfort);

    SceneObject& cockpit = vehicle.vrCameraRoot->AddChild("Cockpit camera", {.layer = Layers::kFlightDeck});
    cockpit.Add<TrackedPose>(TrackedPose::Source::Head);
    Camera& cockpitCamera =
        cockpit.Add<Camera>({.cullingMask = MaskOf(Layer::DEFAULT, Layers::kScenery, Layers::kFlightDeck),
                             .clearColor = kSkyColor,
                             .nearPlane = 0.05f,
                             .farPlane = 1e8f});
    SceneObject& cameras = parent.AddChild("Cameras");
    cameras.Add<HUDComfortControl>(std::move(comfort.materials), std::move(comfort.reflections));
    cameras.Add<CameraSwitcher>(
        std::vector<CameraSwitcher::Cameras>{{.Name = "Chase", .CameraArray = {BuildChaseRig(vehicle, parent)}},
                                             {.Name = "Cockpit", .CameraArray = {cockpit}, .isInternal = true}},
        std::vector<Handle<SceneObject>>{vehicle.externalHudGroup}, std::vector<Handle<SceneObject>>{internalHud});
    // The player's ears turn with the cockpit's camera while it is the one in use.
    SceneObject& ears = parent.AddChild("Listener");
    ears.Add<SoundListener>();
    ears.Add<AudioListenerProjection>().Cameras = {cockpitCamera};
}

}  // namespace qlor
