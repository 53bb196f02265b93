#pragma once

#include "engine/physics/colliders.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/geodesy/fixed_position_node.h"

namespace qlor {

/// The ground's collider as the game builds it: placed by its `FixedPositionNode`, and shown by a `MeshRenderer` only
/// once that is given a material.
inline Handle<MeshCollider> TerrainCollider() {
    SceneObject& ground = SceneObject::Create("Terrain collider");
    ground.Add<FixedPositionNode>();
    ground.Add<MeshRenderer>();
    return ground.Add<MeshCollider>();
}

/// The object by which the terrain lights the scene from straight overhead.
inline Handle<SceneObject> OverheadSun() {
    return &SceneObject::Create("Sun", {.rotation = LookRotation(float3(0, -1, 0), float3(0, 0, 1))});
}

}  // namespace qlor
