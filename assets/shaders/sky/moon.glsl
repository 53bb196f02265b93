// The moon: its map lit by the sun from `_MoonSunDirection`, with a trace of earthshine on the dark side. Its local +z
// faces the viewer, where the map's longitude 0 lies; the map is equirectangular, north up. Added to the sky.
#include "engine/common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MoonSunDirection;  // Toward the sun, in the moon's frame.

const float kPi = 3.14159265;
const float kMoonBrightness = 1.1;
const float kEarthshine = 0.015;

VARYING vec3 vNormal;  // The moon's frame.
VARYING vec3 vView;    // From the surface toward the eye, the moon's frame.

#ifdef VERTEX
void main() {
    vNormal = aNormal;
    vec3 scene = ModelToScene(aPosition);
    vView = transpose(mat3(_Model)) * (_CameraPosition - scene);
    gl_Position = SceneToClip(scene);
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 n = normalize(vNormal);
    vec2 uv = vec2(0.5 + atan(-n.x, n.z) / (2.0 * kPi), 0.5 - asin(clamp(n.y, -1.0, 1.0)) / kPi);
    vec3 albedo = texture(_MainTex, uv).rgb;
    // The moon's dust scatters back toward the light: its disc is as bright at the limb as at the middle.
    float toSun = max(dot(n, normalize(_MoonSunDirection.xyz)), 0.0);
    float toEye = max(dot(n, normalize(vView)), 1e-3);
    float lit = 2.0 * toSun / (toSun + toEye);
    outColor = vec4(albedo * (kMoonBrightness * lit + kEarthshine), 0.0);
}
#endif
