// Darkens the edges of the view by _VignetteAmount, leaving a clear round centre, while the chase view turns.
#include "engine/common.glsl"

uniform float _VignetteAmount;

#include "engine/uv_vertex.glsl"

#ifdef FRAGMENT
void main() {
    float edge = smoothstep(0.18, 0.42, length(vUv - vec2(0.5)));
    outColor = vec4(0.0, 0.0, 0.0, edge * _VignetteAmount);
}
#endif
