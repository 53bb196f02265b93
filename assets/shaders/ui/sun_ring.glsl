// The sun's daily path: a thin band about the ring's y axis, infinitely far away. The mesh is two unit circles, at
// y = 0 and y = 1, which are moved to the band's lower and upper edges; `_OffsetRadius` holds the sines and cosines of
// their elevations. `_Width` is the highlight: 0.6 at rest, 0.7 under the pointer, 1 while it is dragged. Additive.
#include "engine/common.glsl"

uniform vec4 _OffsetRadius;  // sin(lower), sin(upper), cos(lower), cos(upper)
uniform float _Width;
uniform vec4 _Color;

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    bool upper = aPosition.y > 0.5;
    float s = upper ? _OffsetRadius.y : _OffsetRadius.x;
    float c = upper ? _OffsetRadius.w : _OffsetRadius.z;
    vec3 direction = mat3(_Model) * vec3(aPosition.x * c, s, aPosition.z * c);
    vUv = aUv;
    gl_Position = DirectionToClip(direction);
}
#endif

#ifdef FRAGMENT
void main() {
    // Bright in the middle of the line, fading to its edges; wider and brighter as the highlight rises.
    float across = 1.0 - abs(vUv.y);
    float core = smoothstep(1.0 - _Width, 1.0, across);
    // A brighter mark on every hour of the sun's way round.
    float hour = abs(fract(vUv.x * 24.0 + 0.5) - 0.5);
    float mark = 1.0 - smoothstep(0.0, 0.02, hour);
    float light = core * (0.35 + 0.65 * _Width) * (1.0 + mark);
    outColor = vec4(_Color.rgb * light, 0.0);
}
#endif
