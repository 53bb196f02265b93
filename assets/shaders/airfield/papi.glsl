// The approach path indicator's lights. Each unit is a quad of four coincident vertices: the corner in the texture
// coordinates, the beam's direction in the normal. The quad grows toward the camera to a few pixels, or to the lamp's
// own size when that is larger, and shows red while the eye is below the unit's beam and white above it, with a
// tenth of a degree between.
#include "airfield/lamp.glsl"

VARYING vec2 vCorner;
VARYING vec3 vColor;

const float kLampRadius = 0.8;     // metres
const float kMinimumPixels = 2.0;  // radius
const float kTransition = 0.0017;  // radians either side of the beam's edge
const vec3 kRed = vec3(6.0, 0.04, 0.015);
const vec3 kWhite = vec3(6.0, 5.8, 5.3);

#ifdef VERTEX
void main() {
    vec3 scene = ModelToScene(aPosition);
    vec3 up = normalize(mat3(_Model) * vec3(0.0, 1.0, 0.0));
    vec3 beam = normalize(mat3(_Model) * aNormal);
    vec3 toEye = normalize(_CameraPosition - scene);
    float above = asin(clamp(dot(toEye, up), -1.0, 1.0)) - asin(clamp(dot(beam, up), -1.0, 1.0));
    // A unit is seen only from ahead of it.
    vec3 flatBeam = normalize(beam - up * dot(beam, up));
    float ahead = smoothstep(0.0, 0.2, dot(normalize(toEye - up * dot(toEye, up)), flatBeam));
    vColor = mix(kRed, kWhite, smoothstep(-kTransition, kTransition, above)) * ahead;
    vCorner = aUv;

    gl_Position = LampCorner(scene, aUv, kLampRadius, kMinimumPixels);
}
#endif

#ifdef FRAGMENT
void main() {
    float glow = 1.0 - smoothstep(0.3, 1.0, length(vCorner));
    outColor = vec4(vColor * glow, glow);
}
#endif
