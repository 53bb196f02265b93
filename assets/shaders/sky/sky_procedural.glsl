// The sky's procedural material: the dome's light comes from the data texture that the sky kernel filled last, three
// texels a vertex.
#include "engine/common.glsl"
#include "sky/sky_common.glsl"

#ifdef VERTEX
uniform sampler2D _Data;

out vec3 vDirection;
out vec3 vRayleigh;
out vec3 vMie;
out vec3 vTransmittance;

void main() {
    vec3 direction = SkyDirection(aPosition);
    vDirection = direction;
    vRayleigh = texelFetch(_Data, ivec2(0, gl_VertexID), 0).rgb;
    vMie = texelFetch(_Data, ivec2(1, gl_VertexID), 0).rgb;
    vTransmittance = texelFetch(_Data, ivec2(2, gl_VertexID), 0).rgb;
    gl_Position = DirectionToClip(direction);
}
#endif
