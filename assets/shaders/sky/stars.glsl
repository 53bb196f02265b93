// The stars: each a small quad at infinity, a few pixels across, turned with the sky by the inverse of
// `_StarRotation`. Additive; the sky's dome, drawn after, covers them as far as it is bright.
#include "engine/common.glsl"

uniform vec4 _StarRotation;  // (x, y, z, w)

// The quads are small, and a star should still read as a point of light where its brightness is low.
const float kStarGain = 1.5;

VARYING vec3 vColor;
VARYING vec2 vCorner;

#ifdef VERTEX
vec3 Turn(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}

void main() {
    vec3 direction = Turn(vec4(-_StarRotation.xyz, _StarRotation.w), aPosition);
    vec4 clip = DirectionToClip(direction);
    // Half the size in pixels, as a part of the view's half width and height.
    clip.xy += aExtra.xy * aExtra.z * _ViewportSize.zw * clip.w;
    vColor = aColor.rgb;
    vCorner = aExtra.xy;
    gl_Position = clip;
}
#endif

#ifdef FRAGMENT
void main() {
    float fall = 1.0 - smoothstep(0.2, 1.0, length(vCorner));
    outColor = vec4(vColor * (kStarGain * fall), 0.0);
}
#endif
