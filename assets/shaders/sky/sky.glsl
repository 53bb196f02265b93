// The sky's direct material: each vertex of the dome gathers its light as it is drawn.
#include "engine/common.glsl"
#include "sky/sky_common.glsl"

#ifdef VERTEX
out vec3 vDirection;
out vec3 vRayleigh;
out vec3 vMie;
out vec3 vTransmittance;

void main() {
    vec3 direction = SkyDirection(aPosition);
    SkyLight light = SkyLightAlong(SkyEye(), direction, _SunDirection.xyz);
    vDirection = direction;
    vRayleigh = light.rayleigh;
    vMie = light.mie;
    vTransmittance = light.transmittance;
    gl_Position = DirectionToClip(direction);
}
#endif
