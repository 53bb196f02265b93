/*
 * Turns a model's plain data into objects, renderers and materials. Materials are made first, one
 * for each surface, and then the nodes are walked in order, so an index in the model finds its
 * counterpart in the local lists.
 */
#include "engine/render/model/model_instance.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace qlor {

std::shared_ptr<Material> MakeModelMaterial(const ModelMaterial& surface, std::string_view shaderName) {
    auto material = MakeMaterial(shaderName, surface.transparent ? RenderState::Transparent() : RenderState());
    material->name = surface.name;
    // This must follow the choice of render state above, which would otherwise replace it.
    if (surface.doubleSided) material->state.cull = CullMode::None;
    material->SetColor(kMainColor, surface.baseColor);
    material->SetTexture(kMainTexture, surface.baseColorTexture);
    material->SetVector("_Emission", surface.emission);
    material->SetTexture("_EmissionTex", surface.emissionTexture);
    material->SetFloat("_Metallic", surface.metallic);
    material->SetFloat("_Roughness", surface.roughness);
    return material;
}

void InstantiateModel(const Model& model, SceneObject& parent, const MaterialChooser& choose) {
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(model.materials.size());
    for (const ModelMaterial& surface : model.materials) {
        materials.push_back(choose ? choose(surface) : MakeModelMaterial(surface, "engine/preview_lit"));
    }

    std::vector<SceneObject*> objects;
    for (const ModelNode& node : model.nodes) {
        // A parent has to come before its children; `at` throws for one that does not exist yet.
        SceneObject& object = (node.parent < 0 ? parent : *objects.at(node.parent))
                                  .AddChild(node.name, {node.position, node.rotation, node.scale});
        // Nodes without a mesh are recorded too, or later parent indices would point to the wrong
        // object.
        objects.push_back(&object);
        if (node.mesh < 0) continue;

        const ModelMesh& mesh = model.meshes.at(node.mesh);
        MeshRenderer& renderer = object.Add<MeshRenderer>({.mesh = mesh.mesh});
        // Sub-mesh order is kept, and renderers that name the same surface share one material.
        for (int material : mesh.materials) renderer.materials.push_back(materials.at(material));
    }
}

}  // namespace qlor
