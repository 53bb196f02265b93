// The sky kernel: gathers the light of 128 dome vertices a group, from `_IndexOffset` on, into the data texture: the
// Rayleigh light, the Mie light and the transmittance, one texel each, in the vertex's row.
#ifdef COMPUTE
#include "sky/sky_common.glsl"

layout(local_size_x = 128) in;

layout(std430, binding = 0) readonly buffer _PrototypeVertices { vec4 prototypes[]; };
layout(rgba16f, binding = 0) writeonly uniform highp image2D _Data;
uniform int _IndexOffset;

void main() {
    int index = _IndexOffset + int(gl_GlobalInvocationID.x);
    if (index >= prototypes.length()) return;
    vec4 prototype = prototypes[index];
    if (prototype.w == 0.0) return;
    SkyLight light = SkyLightAlong(SkyEye(), SkyDirection(prototype.xyz), _SunDirection.xyz);
    imageStore(_Data, ivec2(0, index), vec4(light.rayleigh, 0.0));
    imageStore(_Data, ivec2(1, index), vec4(light.mie, 0.0));
    imageStore(_Data, ivec2(2, index), vec4(light.transmittance, 1.0));
}
#endif
