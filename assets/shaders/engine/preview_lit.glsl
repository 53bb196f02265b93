// For a model that has been given no material of its own: a fixed sun and sky, so that its shape shows.
#include "engine/common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;

VARYING vec2 vUv;
VARYING vec3 vNormal;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vNormal = ModelToSceneNormal(aNormal);
    vColor = aColor * _Color;
    gl_Position = SceneToClip(ModelToScene(aPosition));
}
#endif

#ifdef FRAGMENT
const vec3 kToSun = normalize(vec3(-0.4, 0.75, -0.5));
const vec3 kSun = vec3(0.85, 0.8, 0.7);
const vec3 kSky = vec3(0.18, 0.22, 0.3);
const vec3 kGround = vec3(0.08, 0.07, 0.06);

void main() {
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 light = kSun * max(dot(normal, kToSun), 0.0) + mix(kGround, kSky, normal.y * 0.5 + 0.5);
    outColor = texture(_MainTex, vUv) * vColor * vec4(light, 1.0);
}
#endif
