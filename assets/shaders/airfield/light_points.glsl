// The airfield's lamps as points of light that keep their size however far the eye (`airfield/lamp`): each lamp is a
// quad of four coincident vertices, its corner in the texture coordinates and its colour in the vertex colour. The air
// between dims it.
#include "airfield/lamp.glsl"
#include "terrain/ground_shading.glsl"

VARYING vec2 vCorner;
VARYING vec3 vColor;

const float kLampRadius = 0.35;    // metres
const float kMinimumPixels = 1.4;  // radius
const float kGain = 2.5;
// Toward the eye, so that a lamp just above the ground is not lost in it at a grazing view.
const float kLift = 1.5;  // metres

#ifdef VERTEX
void main() {
    vec3 scene = ModelToScene(aPosition);
    vec3 toEye = _CameraPosition - scene;
    float distance = length(toEye);
    scene += toEye * min(kLift / max(distance, 1e-3), 0.5);

    vec3 transmittance = vec3(1.0), inscatter;
    if (!AirByFragment()) AirBetween(AirEye() + (scene - _CameraPosition), transmittance, inscatter);
    vColor = aColor.rgb * transmittance;
    vCorner = aUv;

    gl_Position = LampCorner(scene, aUv, kLampRadius, kMinimumPixels);
}
#endif

#ifdef FRAGMENT
void main() {
    float r = length(vCorner);
    float core = 1.0 - smoothstep(0.2, 0.6, r);
    float halo = 0.3 * (1.0 - smoothstep(0.4, 1.0, r));
    // The core as bright as the gain makes it, but no brighter than its hue allows, so a red lamp stays red.
    float peak = max(max(vColor.r, vColor.g), max(vColor.b, 1e-4));
    vec3 hue = vColor / peak * min(1.0, kGain * peak);
    outColor = vec4(hue * core + vColor * (kGain * halo), 0.0);
}
#endif
