// The curved path's tile material: places the tile mesh's grid points in the vertex stage, every frame, with the same
// code as the compute path's kernel.
#pragma keywords USE_SHADOW USE_DECAL
#include "engine/common.glsl"
#include "terrain/ground_shading.glsl"
#include "terrain/ground_vertex.glsl"
#include "terrain/tile.glsl"

uniform mat4 _Transform;  // Tile frame to scene.
uniform float _GridStep;

#ifdef VERTEX
void main() {
    GroundPoint p = PlaceGroundPoint(aPosition.xy);
    vec3 scene = (_Transform * vec4(p.position, 1.0)).xyz;
    EmitGroundVertex(scene, p.face, GroundNormal(aPosition.xy, p, _GridStep), p.up, mat3(_Transform));
}
#endif

#include "terrain/ground_fragment.glsl"
