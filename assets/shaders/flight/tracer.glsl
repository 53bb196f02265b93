// A tracer's streak: a white-hot core in an orange glow, brightest at the head. The texture coordinates run from the
// head (x 0) to the tail (x 1) and across the streak (y 0 to 1).
#include "engine/common.glsl"

uniform vec4 _Color;

#include "engine/uv_vertex.glsl"

#ifdef FRAGMENT
const vec3 kGlow = vec3(1.0, 0.3, 0.04);
const vec3 kCore = vec3(1.0, 0.85, 0.5);

void main() {
    float across = 1.0 - abs(2.0 * vUv.y - 1.0);
    // A streak is a pixel or two wide, so most of its light is kept off the centre line.
    float brightness = (0.6 + 1.4 * across) * (1.0 - 0.85 * vUv.x);
    vec3 colour = mix(kGlow, kCore, across * across) * brightness;
    outColor = vec4(colour * _Color.rgb * _Color.a, 1.0);
}
#endif
