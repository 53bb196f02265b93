#pragma once

#include <memory>
#include <string>

#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"

namespace qlor {

class SceneObject;

/// Pieces that the developer scenes share.
namespace devtools {

/// Lit by a fixed sun and sky, so that shapes show without the game's lighting.
std::shared_ptr<Material> MakeShapeMaterial(const Color& color);
/// A sphere of radius 0.5 about the origin, in rings and segments.
MeshData MakeSphere(int rings = 12, int segments = 24);
/// A mesh of one sub-mesh and material: a box, a sphere, whatever is given.
SceneObject& AddShape(SceneObject& object, MeshData mesh, const Color& color);
/// A line of text that faces -z, `height` metres tall, for telling what a scene shows.
SceneObject& AddLabel(SceneObject* parent, std::string text, const float3& position, float height = 0.35f);

}  // namespace devtools
}  // namespace qlor
