// The hand controller on the controls card, lit as in a studio: a warm key light above and left of the camera, a cool
// fill from the right, a sky and floor round it and a rim of the accent colour from behind, all fixed to the camera,
// so the shading stays put while the controller turns. The vertex colour is the surface's shade and its alpha the
// gloss. `_Color` is the light that the part gives off itself, in shares of `_GlowColor`: black on the body, and on
// the trigger white while it is pulled.
#include "engine/common.glsl"

uniform vec4 _Color;
uniform vec4 _GlowColor;

VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vPosition = ModelToScene(aPosition);
    vNormal = ModelToSceneNormal(aNormal);
    vColor = aColor;
    gl_Position = SceneToClip(vPosition);
}
#endif

#ifdef FRAGMENT
const vec3 kKey = vec3(1.9, 1.8, 1.65);
const vec3 kFill = vec3(0.35, 0.42, 0.55);
const vec3 kSky = vec3(0.30, 0.34, 0.42);
const vec3 kFloor = vec3(0.06, 0.055, 0.05);
const vec3 kRim = vec3(0.9, 0.95, 1.0);

void main() {
    vec3 right = CameraRight(), up = CameraUp(), back = -CameraForward();
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 toEye = normalize(_CameraPosition - vPosition);
    vec3 toKey = normalize(-0.55 * right + 0.8 * up + 0.6 * back);
    vec3 toFill = normalize(0.9 * right + 0.1 * up + 0.5 * back);
    vec3 toRim = normalize(0.2 * right + 0.5 * up - 1.0 * back);

    float gloss = vColor.a;
    vec3 diffuse = kKey * max(dot(normal, toKey), 0.0) + kFill * max(dot(normal, toFill), 0.0) +
                   mix(kFloor, kSky, dot(normal, up) * 0.5 + 0.5);
    float shininess = mix(12.0, 90.0, gloss);
    float highlight = pow(max(dot(normal, normalize(toKey + toEye)), 0.0), shininess) * (shininess + 8.0) / 40.0;
    float fillHighlight = pow(max(dot(normal, normalize(toFill + toEye)), 0.0), shininess * 0.5);
    // Glancing light: the edges turned away from the camera catch the rim and a little of everything, like a coat.
    float edge = pow(1.0 - max(dot(normal, toEye), 0.0), 4.0);
    float rim = edge * max(dot(normal, toRim) * 0.5 + 0.5, 0.0);

    vec3 color = vColor.rgb * diffuse;
    color += (0.04 + 0.2 * gloss) * (kKey * highlight + kFill * fillHighlight);
    color += rim * (0.25 * kRim + 0.35 * _GlowColor.rgb);
    color += _Color.rgb * _GlowColor.rgb;
    outColor = vec4(color, 1.0);
}
#endif
