#include "scenes/menus/controller_picture.h"

#include <optional>

#include "app/overlays/css_info_controller_anim.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/model/model.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "foundation/layers.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// The picture's texels a side: twice what the card shows, so that its mipmaps smooth the model's edges.
constexpr int kPictureTexels = 512;
/// The camera looks along +z at the controller from this far, metres, with this vertical field, degrees.
constexpr float kCameraDistance = 0.45f;
constexpr float kFieldOfView = 26;

/// The baked model, read once for each engine; empty when it has not been baked.
struct ControllerModelCache {
    std::optional<std::optional<Model>> model;
};

const std::optional<Model>& ControllerModel() {
    std::optional<std::optional<Model>>& kept = PerEngine<ControllerModelCache>().model;
    if (kept) return *kept;
    const Path path = BakedPath("controller/controller.glb");
    if (std::filesystem::exists(path)) {
        kept.emplace(LoadModel(path));
    } else {
        LogWarning("The controller's model {0} is missing; bake it to see the controller on the controls card",
                   path.string());
        kept.emplace(std::nullopt);
    }
    return *kept;
}

/// A material of the controller's studio light; its "_Color" is the light that the part gives off.
std::shared_ptr<Material> ControllerMaterial(const std::string& name) {
    auto material = MakeMaterial("ui/controller");
    material->name = name;
    material->SetColor(kMainColor, kBlack);
    material->SetColor("_GlowColor", Look::kAccent);
    return material;
}

/// Hangs the node's mesh below `parent` where the model puts it, or returns null when the model has no such part.
SceneObject* AddPart(SceneObject& parent, const Model& model, std::string_view name,
                     const std::shared_ptr<Material>& material) {
    const auto node = std::ranges::find(model.nodes, name, &ModelNode::name);
    if (node == model.nodes.end() || node->mesh < 0) {
        LogWarning("The controller's model has no part {0}", name);
        return nullptr;
    }
    SceneObject& part = parent.AddChild(std::string(name), {.position = node->position, .rotation = node->rotation});
    part.Add<MeshRenderer>({.mesh = model.meshes.at(size_t(node->mesh)).mesh, .materials = {material}});
    return &part;
}

}  // namespace

void BuildControllerPicture(SceneObject& area) {
    const std::optional<Model>& model = ControllerModel();
    if (!model) return;
    const auto picture = std::make_shared<RenderTexture>(
        RenderTextureOptions{.width = kPictureTexels,
                             .height = kPictureTexels,
                             .depthBuffer = true,
                             .mipmaps = true,
                             .sampling = {.filter = TextureFilter::Trilinear, .anisotropy = 4}});
    area.Add<CanvasImage>({.sprite = Sprite::Of(picture), .raycastTarget = false});

    // The stage has no CanvasRect, so the card's layout leaves it where it is.
    SceneObject& stage = area.AddChild("Controller stage", {.layer = Layers::kInfoModel});
    stage.AddChild("Camera", {.position = {0, 0, -kCameraDistance}})
        .Add<Camera>({.cullingMask = MaskOf(Layers::kInfoModel),
                      .clearColor = kTransparent,
                      .nearPlane = 0.05f,
                      .farPlane = 2,
                      .target = picture,
                      .fieldOfView = kFieldOfView});
    SceneObject& root = stage.AddChild("Controller");
    AddPart(root, *model, "Body", ControllerMaterial("Controller body"));
    const auto button = ControllerMaterial("Controller trigger");
    SceneObject* trigger = AddPart(root, *model, "Trigger", button);
    if (!trigger) return;
    area.Add<CssInfoControllerAnim>({.buttonMaterial = button, .controllerRoot = root, .triggerButton = *trigger});
}

}  // namespace qlor
