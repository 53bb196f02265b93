#pragma once

#include "engine/render/resources/mesh.h"

/// The shapes of the instruments that the pages turn. The flat ones lie in the x-z plane with +y toward the viewer,
/// textured so that a page that turns +y toward itself, +x to its left and +z down (as the pages do) sees the texture
/// upright: u = 0.5 - x / width, v = 0.5 - z / depth.
namespace qlor {

/// A sphere about the origin whose texture is equirectangular in heading and pitch labels: the heading ψ lies along
/// (-cos ψ, 0, -sin ψ), so that a turn by ψ - 90 about y brings it to -z; pitch is latitude, +y up. Faces outward.
MeshData MakeAttitudeBall(float radius, int segments = 48);

/// A disk, or a ring from `innerRadius`, in the x-z plane.
MeshData MakeFlatDisk(float radius, float innerRadius = 0, int segments = 96);

/// A rectangle in the x-z plane at height `y`.
MeshData MakeFlatRectangle(float halfWidth, float halfDepth, float y = 0);

}  // namespace qlor
