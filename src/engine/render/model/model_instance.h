#pragma once

#include <functional>

#include "engine/render/model/model.h"
#include "engine/render/shading/material.h"

namespace qlor {

class SceneObject;

/// Gives the material to draw a model's surface with, usually by its name. Null leaves the surface undrawn.
using MaterialChooser = std::function<std::shared_ptr<Material>(const ModelMaterial&)>;

/// A material of that shader with the surface's name, sides and transparency, its base colour and texture as `_Color`
/// and `_MainTex`, and the rest as `_Emission`, `_EmissionTex`, `_Metallic` and `_Roughness`.
std::shared_ptr<Material> MakeModelMaterial(const ModelMaterial& surface, std::string_view shaderName);

/// Adds an object for each of the model's nodes below `parent`, on its layer, with a `MeshRenderer` where the node has
/// a mesh; find them with `parent.Child(name)`. Meshes and textures are shared with `model`. `choose` is asked once
/// for each material; without it the model has a fixed light of its own.
void InstantiateModel(const Model& model, SceneObject& parent, const MaterialChooser& choose = {});

}  // namespace qlor
