// The flat world's tile material: the tile mesh's grid points on the plane, raised along its y by the elevation, in
// the vertex stage every frame; and the same ground as the curved world's, lit, hazed and painted with its decals.
#pragma keywords USE_SHADOW USE_DECAL
#define FLAT_WORLD
#include "engine/common.glsl"
#include "terrain/ground_shading.glsl"
#include "terrain/ground_vertex.glsl"
#include "terrain/tile.glsl"

uniform mat4 _Transform;  // Tile frame to scene.
uniform float _GridStep;

#ifdef VERTEX
// The weighted control positions, metres from the list's origin, raised by the elevation.
vec3 PlaceFlatPoint(vec2 grid) {
    float w[9];
    ControlWeights(grid, w);
    vec3 position = vec3(0.0);
    for (int i = 0; i < 9; ++i) position += _P[i].xyz * w[i];
    position.y += ElevationAtTexture(FlatTileTextureCoordinate(grid, _ElevationOffsetScale));
    return position;
}

void main() {
    vec2 grid = aPosition.xy;
    vec3 position = PlaceFlatPoint(grid);
    vec2 ax = grid.x + _GridStep <= 1.0 ? vec2(_GridStep, 0.0) : vec2(-_GridStep, 0.0);
    vec2 ay = grid.y + _GridStep <= 1.0 ? vec2(0.0, _GridStep) : vec2(0.0, -_GridStep);
    vec3 normal = normalize(cross(PlaceFlatPoint(grid + ax) - position, PlaceFlatPoint(grid + ay) - position));
    const vec3 kUp = vec3(0.0, 1.0, 0.0);
    if (dot(normal, kUp) < 0.0) normal = -normal;
    EmitGroundVertex((_Transform * vec4(position, 1.0)).xyz, grid, normal, kUp, mat3(_Transform));
}
#endif

#include "terrain/ground_fragment.glsl"
