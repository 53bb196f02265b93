#include "scenes/vehicle/chase_rig.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "engine/scene/scene_object.h"
#include "foundation/layers.h"
#include "scenes/vehicle/vehicle.h"
#include "ui/camera/follower_cam_behaviour.h"
#include "ui/camera/head_helpers.h"

namespace qlor {
namespace {

/// What lies behind the sky: the sky is laid over it by its own transparency, so by night and from orbit it shows.
constexpr Color kSpaceColor = kBlack;
/// The vignette's card stands beyond the near plane and spans a headset's view, about 100° across; past its rim the
/// view is dark only in the widest of views.
constexpr float kVignetteDistance = 0.6f;
constexpr float kVignetteSize = 1.5f;

ComfortVignette BuildVignette(SceneObject& head) {
    auto material = MakeMaterial("camera/vignette", RenderState::Flat(BlendMode::Alpha));
    material->name = "Vignette";
    SceneObject& card = head.AddChild(
        "Vignette",
        {.position = {0, 0, kVignetteDistance}, .scale = {kVignetteSize, kVignetteSize, 1}, .active = false});
    card.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {material}});
    return {.object = card, .material = material};
}

}  // namespace

SceneObject& BuildChaseRig(const Vehicle& vehicle, SceneObject& parent) {
    SceneObject& rig = parent.AddChild("Chase rig");
    SceneObject& head = AddTrackedHead(rig, "Chase camera");
    head.Add<Camera>({.cullingMask = MaskOf(Layer::DEFAULT, Layers::kScenery, Layers::kVehicle),
                      .clearColor = kSpaceColor,
                      .nearPlane = 0.5f,
                      .farPlane = 1e8f});
    const ComfortVignette vignette = BuildVignette(head);
    vehicle.root->Add<FollowerCamBehaviour>(FollowerCamBehaviour::Setup{.FollowerCameraRoot = rig,
                                                                        .FollowerPivot = vehicle.root,
                                                                        .rayHitLayerMask = MaskOf(Layer::DEFAULT),
                                                                        .vignette = vignette});
    return rig;
}

}  // namespace qlor
