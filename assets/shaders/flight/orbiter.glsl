// The orbiter's skin: its texture and colours lit by the lights of its light group (the sun and, on a runway at
// night, the two floodlights), each with its shadow camera's shadow, and by the sky's light round it. Metals take the
// lights' glint and the sky's in their own colour; the rest, the tiles and the paint, a faint white one.
#include "sky/lit.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Emission;
uniform float _Metallic;
uniform float _Roughness;

VARYING vec2 vUv;
VARYING vec3 vNormal;
VARYING vec4 vColor;
VARYING vec3 vScene;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vNormal = ModelToSceneNormal(aNormal);
    vColor = aColor * _Color;
    vScene = ModelToScene(aPosition);
    gl_Position = SceneToClip(vScene);
}
#endif

#ifdef FRAGMENT
// What a dielectric reflects head on.
const float kDielectricReflectance = 0.04;
// Of the direct light: as on the ground, a white wing in a high sun just stays short of white.
const float kDirectGain = 0.85;

void main() {
    vec4 albedo = texture(_MainTex, vUv) * vColor;
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    DirectLight direct = GatherLights(vScene, normal, _Roughness);
    direct.diffuse *= kDirectGain;
    direct.specular *= kDirectGain;
    vec3 reflectance = mix(vec3(kDielectricReflectance), albedo.rgb, _Metallic);
    vec3 diffuse = albedo.rgb * (1.0 - _Metallic) * (direct.diffuse + SkyLight(normal));
    // The sky seen in the surface, as blurred as the sky's light itself.
    vec3 mirrored = SkyLight(reflect(normalize(vScene - _CameraPosition), normal));
    outColor = vec4(diffuse + reflectance * (direct.specular + mirrored) + _Emission.rgb, albedo.a);
}
#endif
