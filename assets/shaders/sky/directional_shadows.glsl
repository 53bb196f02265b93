// Reads the sun's and the terrain's shadow maps through the matrices their cameras publish. The results are 1 in the
// light and 0 in shadow.
#include "engine/common.glsl"
#include "sky/shadow.glsl"

uniform sampler2DShadow _Shadowmap;
uniform mat4 _WorldToShadowMatrix;  // Depth 0 at the sun camera's near plane, 1 at its far plane.
uniform vec4 _WorldLightDir;        // Toward the sun.
uniform sampler2DShadow qlor_TerrainShadowmap;
uniform mat4 qlor_WorldToTerrainShadow;  // Depth 1 at the terrain camera's near plane, 0 at its far plane.

float SunShadow(vec3 position) { return ShadowAt(_Shadowmap, _WorldToShadowMatrix, position); }

// The map is stored with depth 0 at the near plane, so the matrix's depth is turned round before comparing.
float TerrainShadow(vec3 position) {
    const mat4 kTurnDepth = mat4(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0, 1.0);
    return ShadowAt(qlor_TerrainShadowmap, kTurnDepth * qlor_WorldToTerrainShadow, position);
}
