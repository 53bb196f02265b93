#pragma once

#include "engine/render/resources/mesh.h"

namespace qlor {

/// A rectangle about the origin in the x-y plane that faces -z, so that a camera looking along +z reads it the right
/// way round.
MeshData MakeQuad(float2 size = float2(1));

MeshData MakeBox(float3 size = float3(1));

/// A strip of the inside of a cylinder about the y axis, centred on +z, with u running from left to right as seen from
/// the axis. `arcWidth` is measured along the surface.
MeshData MakeCylinderSection(float radius, float arcWidth, float height, int segments);

}  // namespace qlor
