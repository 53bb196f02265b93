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

/// The controls card's picture has twice the texels that the card shows, so that its mipmaps smooth the model's
/// edges; its camera looks at the controller from this far, metres, with this vertical field, degrees.
constexpr ControllerView kCardView{
    .texels = int2(512), .layer = Layers::kInfoModel, .distance = 0.45f, .fieldOfView = 26};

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
        LogWarning(
            "The controller's model {0} is missing; bake it to see the controller on the controls card and the "
            "onboarding",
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

/// Hangs the node's mesh below `parent` where the model puts it, or at `parent`'s origin when not `placed`; returns
/// null when the model has no such part.
SceneObject* AddPart(SceneObject& parent, const Model& model, std::string_view name,
                     const std::shared_ptr<Material>& material, bool placed = true) {
    const auto node = std::ranges::find(model.nodes, name, &ModelNode::name);
    if (node == model.nodes.end() || node->mesh < 0) {
        LogWarning("The controller's model has no part {0}", name);
        return nullptr;
    }
    SceneObject& part =
        placed ? parent.AddChild(std::string(name), {.position = node->position, .rotation = node->rotation})
               : parent.AddChild(std::string(name));
    part.Add<MeshRenderer>({.mesh = model.meshes.at(size_t(node->mesh)).mesh, .materials = {material}});
    return &part;
}

}  // namespace

SceneObject* AddControllerStage(SceneObject& area, const ControllerView& view) {
    if (!ControllerModel()) return nullptr;
    const auto picture = std::make_shared<RenderTexture>(
        RenderTextureOptions{.width = view.texels.x,
                             .height = view.texels.y,
                             .depthBuffer = true,
                             .mipmaps = true,
                             .sampling = {.filter = TextureFilter::Trilinear, .anisotropy = 4}});
    area.Add<CanvasImage>({.sprite = Sprite::Of(picture), .raycastTarget = false});

    // The stage has no CanvasRect, so the card's layout leaves it where it is.
    SceneObject& stage = area.AddChild("Controller stage", {.layer = view.layer});
    const bool flat = view.fieldOfView <= 0;
    stage.AddChild("Camera", {.position = {0, 0, -view.distance}})
        .Add<Camera>({.cullingMask = MaskOf(view.layer),
                      .clearColor = kTransparent,
                      .nearPlane = view.distance / 9,
                      .farPlane = view.distance * 4.5f,
                      .target = picture,
                      .fieldOfView = flat ? 60 : view.fieldOfView,
                      .orthographic = flat,
                      .orthographicSize = view.height / 2});
    return &stage;
}

ControllerModelParts AddControllerModel(SceneObject& parent) {
    ControllerModelParts parts;
    const std::optional<Model>& model = ControllerModel();
    if (!model) return parts;
    AddPart(parent, *model, "Body", ControllerMaterial("Controller body"));
    parts.triggerMaterial = ControllerMaterial("Controller trigger");
    parts.trigger = AddPart(parent, *model, "Trigger", parts.triggerMaterial);
    parts.backMaterial = ControllerMaterial("Controller back button");
    parts.back = AddPart(parent, *model, "Back", parts.backMaterial);
    const auto pad = std::ranges::find(model->nodes, "Touchpad", &ModelNode::name);
    if (pad == model->nodes.end()) {
        LogWarning("The controller's model has no part Touchpad");
        return parts;
    }
    SceneObject& touchpad =
        parent.AddChild("Touchpad", {.position = pad->position, .rotation = pad->rotation, .scale = pad->scale});
    parts.touchpad = touchpad;
    // The mark's own object moves in the pad's units; the mesh below it undoes the pad's turn and size.
    SceneObject& touch = touchpad.AddChild("Touch", {.active = false});
    parts.touch = touch;
    SceneObject& mark = touch.AddChild("Mark", {.rotation = inverse(pad->rotation), .scale = 1.0f / pad->scale});
    auto lit = ControllerMaterial("Controller touch");
    lit->SetColor(kMainColor, kWhite);
    if (!AddPart(mark, *model, "Touch", lit, false)) parts.touch = nullptr;
    return parts;
}

void BuildControllerPicture(SceneObject& area) {
    SceneObject* stage = AddControllerStage(area, kCardView);
    if (!stage) return;
    SceneObject& root = stage->AddChild("Controller");
    const ControllerModelParts parts = AddControllerModel(root);
    if (!parts.trigger) return;
    area.Add<CssInfoControllerAnim>(
        {.buttonMaterial = parts.triggerMaterial, .controllerRoot = root, .triggerButton = parts.trigger});
}

}  // namespace qlor
