// The curved path's tile material: places the tile mesh's grid points in the vertex stage, every frame, with the same
// code as the compute path's kernel.
#pragma keywords USE_SHADOW USE_DECAL
#include "engine/common.glsl"
#include "terrain/ground_shading.glsl"
#include "terrain/tile.glsl"

uniform mat4 _Transform;  // Tile frame to scene.
uniform float _GridStep;

#ifdef VERTEX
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
    GroundPoint p = PlaceGroundPoint(aPosition.xy);
    vec3 scene = (_Transform * vec4(p.position, 1.0)).xyz;
    vFace = p.face;
    vNormal = mat3(_Transform) * GroundNormal(aPosition.xy, p, _GridStep);
    vUp = mat3(_Transform) * p.up;
    AirView air = AirInFrontOf(scene, normalize(vUp));
    vTransmittance = air.transmittance;
    vInscatter = air.inscatter;
    vGround = vec4(air.ground, length(air.ground));
    vSkylight = air.skylight;
    vFixedUp = p.up;
    vScene = scene;
    gl_Position = SceneToClip(scene);
}
#endif

#include "terrain/ground_fragment.glsl"
