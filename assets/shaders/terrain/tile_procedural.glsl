// The compute path's tile material: draws the vertices that the kernel placed when the tile was listed, indexed by
// the tile mesh's submesh.
#pragma keywords USE_SHADOW USE_DECAL
#include "engine/common.glsl"
#include "terrain/ground_shading.glsl"
#include "terrain/tile_common.glsl"

uniform mat4 _Transform;  // Tile frame to scene.

#ifdef VERTEX
struct TileVertex {
    vec4 positionElevation;
    vec4 normalUpZ;
    vec4 faceUp;
};
layout(std430, binding = 1) readonly buffer _VertexBuffer { TileVertex tileVertices[]; };

out vec2 vFace;
out vec3 vNormal;
out vec3 vUp;
out vec3 vTransmittance;
out vec3 vInscatter;
out vec4 vGround;
out vec3 vSkylight;
out vec3 vFixedUp;
out vec3 vScene;

void main() {
    TileVertex v = tileVertices[gl_VertexID];
    vec3 scene = (_Transform * vec4(v.positionElevation.xyz, 1.0)).xyz;
    vec3 up = vec3(v.faceUp.zw, v.normalUpZ.w);
    vFace = v.faceUp.xy;
    vNormal = mat3(_Transform) * v.normalUpZ.xyz;
    vUp = mat3(_Transform) * up;
    AirView air = AirInFrontOf(scene, normalize(vUp));
    vTransmittance = air.transmittance;
    vInscatter = air.inscatter;
    vGround = vec4(air.ground, length(air.ground));
    vSkylight = air.skylight;
    vFixedUp = up;
    vScene = scene;
    gl_Position = SceneToClip(scene);
}
#endif

#include "terrain/ground_fragment.glsl"
