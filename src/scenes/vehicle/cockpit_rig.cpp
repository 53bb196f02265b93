#include "scenes/vehicle/cockpit_rig.h"

#include <cmath>

#include "audio/new_audio.h"
#include "displays/hud/hud_behaviour.h"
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
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

constexpr int kHudPictureTexels = 1024;
constexpr float kHudCentreDegrees = 5;  ///< the HUD's display centre lies this far below the boresight
/// Phosphor green, bright enough over a sunlit cloud deck.
constexpr Color kHudGreen{0.2f, 1.0f, 0.3f, 1.0f};
constexpr Color kSkyColor{0.38f, 0.58f, 0.86f, 1.0f};
constexpr float kCombinerDistance = 0.55f;  ///< metres ahead of the eye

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
    SceneObject& eye =
        symbols.AddChild("HUD camera", {.position = {0, centre, -HudTriangleBuilder::_hudImageDistance}});
    hud.overlayCamera = eye.Add<Camera>({.cullingMask = MaskOf(Layers::kHud),
                                         .clearColor = kTransparent,
                                         .nearPlane = 100,
                                         .farPlane = 2 * HudTriangleBuilder::_hudImageDistance,
                                         .target = picture,
                                         .fieldOfView = HudBehaviour::kOverlayFieldOfView});
}

/// The picture, as large to the eye as the HUD camera's view, where the combiner reveals it.
void BuildHudLayer(HudBehaviour& hud, const std::shared_ptr<RenderTexture>& picture) {
    SceneObject& pov = *hud.PilotPOVTransform;
    const float size = 2 * std::tan(glm::radians(HudBehaviour::kOverlayFieldOfView / 2));
    const quaternion down = FromEuler(kHudCentreDegrees, 0, 0);
    pov.AddChild("HUD layer", {.rotation = down, .scale = {size, size, 1}})
        .Add<CompositorLayer>({.type = LayerType::Underlay, .texture = picture, .atInfinity = true});
    auto glass = MakeUnlitMaterial({0, 0, 0, 0}, {}, RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    glass->state.stencil = kRevealUnderlays;
    glass->name = "Combiner";
    const float glassSize = 1.3f * size * kCombinerDistance;
    pov.AddChild(
           "Combiner",
           {.position = down * float3(0, 0, kCombinerDistance), .rotation = down, .scale = {glassSize, glassSize, 1}})
        .Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {glass}});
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
    BuildHudLayer(hud, picture);

    SceneObject& cockpit = vehicle.vrCameraRoot->AddChild("Cockpit camera", {.layer = Layers::kFlightDeck});
    cockpit.Add<TrackedPose>(TrackedPose::Source::Head);
    Camera& cockpitCamera =
        cockpit.Add<Camera>({.cullingMask = MaskOf(Layer::DEFAULT, Layers::kScenery, Layers::kFlightDeck),
                             .clearColor = kSkyColor,
                             .nearPlane = 0.05f,
                             .farPlane = 1e8f});
    parent.AddChild("Cameras").Add<CameraSwitcher>(std::vector<CameraSwitcher::Cameras>{
        {.Name = "Chase"}, {.Name = "Cockpit", .CameraArray = {cockpit}, .isInternal = true}});
    // The player's ears turn with the cockpit's camera while it is the one in use.
    SceneObject& ears = parent.AddChild("Listener");
    ears.Add<SoundListener>();
    ears.Add<AudioListenerProjection>().Cameras = {cockpitCamera};
}

}  // namespace qlor
