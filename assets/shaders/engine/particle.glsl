// Turns each particle into a sprite that faces the eye, or into a streak along its path. The four corners of a
// particle share its position; aNormal is the streak, and aExtra holds the cosine and sine of its angle and its size.
// SOFT_DISC fades the sprite toward its rim, for a particle that needs no texture.
#include "engine/common.glsl"
#pragma keywords SOFT_DISC

uniform sampler2D _MainTex;
uniform vec4 _Color;

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vec3 centre = ModelToScene(aPosition);
    vec3 streak = mat3(_Model) * aNormal;
    vec3 toEye = normalize(_CameraPosition - centre);
    vec3 across = cross(toEye, streak);
    if (dot(across, across) < 1e-8) {
        // Upright in the scene rather than on the screen, so that tilting the head does not turn it.
        vec3 level = normalize(cross(toEye, abs(toEye.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : CameraUp()));
        across = level * aExtra.x + cross(level, toEye) * aExtra.y;
    }
    across = normalize(across);
    vec3 along = cross(across, toEye) * aExtra.z + streak;

    vUv = aUv;
    vColor = aColor * _Color;
    gl_Position = SceneToClip(centre + across * aExtra.z * (aUv.x - 0.5) + along * (aUv.y - 0.5));
}
#endif

#ifdef FRAGMENT
void main() {
#ifdef SOFT_DISC
    vec2 offset = vUv * 2.0 - 1.0;
    float density = max(1.0 - dot(offset, offset), 0.0);
    outColor = vec4(vColor.rgb, vColor.a * density * density);
#else
    outColor = texture(_MainTex, vUv) * vColor;
#endif
}
#endif
