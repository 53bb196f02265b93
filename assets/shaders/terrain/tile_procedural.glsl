// The compute path's tile material: draws the vertices that the kernel placed when the tile was listed, indexed by
// the tile mesh's submesh.
#pragma keywords USE_SHADOW USE_DECAL
#include "engine/common.glsl"
#include "terrain/ground_shading.glsl"
#include "terrain/ground_vertex.glsl"
#include "terrain/tile_common.glsl"

uniform mat4 _Transform;  // Tile frame to scene.

#ifdef VERTEX
struct TileVertex {
    vec4 positionElevation;
    vec4 normalUpZ;
    vec4 faceUp;
};
layout(std430, binding = 1) readonly buffer _VertexBuffer { TileVertex tileVertices[]; };

void main() {
    TileVertex v = tileVertices[gl_VertexID];
    vec3 scene = (_Transform * vec4(v.positionElevation.xyz, 1.0)).xyz;
    vec3 up = vec3(v.faceUp.zw, v.normalUpZ.w);
    EmitGroundVertex(scene, v.faceUp.xy, v.normalUpZ.xyz, up, mat3(_Transform));
}
#endif

#include "terrain/ground_fragment.glsl"
