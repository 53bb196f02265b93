// The approach path indicator's lights. Each unit is a quad of four coincident vertices: the corner in the texture
// coordinates, the beam's direction in the normal. The quad grows toward the camera to a few pixels, or to the lamp's
// own size when that is larger, and shows red while the eye is below the unit's beam and white above it, with a
// tenth of a degree between.
//
// The units stand in a row along the model's x, from the innermost at its origin. From a few kilometres their 40 ft lie
// closer on the screen than the lamps are wide, and the row would show as one light: there the row is drawn longer,
// out from its innermost unit, so that its units stay apart, as each lamp keeps its size. Their colours are still
// those of their own places.
#include "airfield/lamp.glsl"

VARYING vec2 vCorner;
VARYING vec3 vColor;
VARYING float vSeen;  // 1 ahead of the unit, 0 behind and beside it

const float kLampRadius = 0.8;     // metres
const float kMinimumPixels = 2.5;  // radius
const float kTransition = 0.0017;  // radians either side of the beam's edge
const vec3 kRed = vec3(6.0, 0.04, 0.015);
const vec3 kWhite = vec3(6.0, 5.8, 5.3);
// The least the row shows on the screen along its length: seven pixels between units 40 ft apart.
const float kMinimumPixelsPerMetre = 7.0 / 12.192;
// The most it is widened, so that a row seen end on is not thrown across the screen.
const float kMaximumWidening = 5.0;

#ifdef VERTEX
vec2 ClipToPixels(vec4 clip) { return clip.xy / clip.w * 0.5 * _ViewportSize.xy; }

// The clip position of the unit at `scene`, moved away from the innermost unit where the row would show too short.
vec4 RowPlace(vec3 scene) {
    vec4 clip = SceneToClip(scene);
    vec4 start = SceneToClip(ModelToScene(vec3(0.0, aPosition.yz)));
    float metres = length(mat3(_Model) * vec3(aPosition.x, 0.0, 0.0));
    if (clip.w <= 0.0 || start.w <= 0.0 || metres < 1e-3) return clip;
    vec2 offset = ClipToPixels(clip) - ClipToPixels(start);
    float shown = length(offset) / metres;
    float widening = clamp(kMinimumPixelsPerMetre / max(shown, 1e-6), 1.0, kMaximumWidening);
    clip.xy += offset * (widening - 1.0) / (0.5 * _ViewportSize.xy) * clip.w;
    return clip;
}

// The quad stands upright toward the eye, and the ground in front of the unit rises into its lower half: its depth is
// taken from a point as much nearer the eye as that ground lies, so that the whole lamp is seen over it.
float NearerDepth(vec3 scene, vec3 up) {
    vec3 toEye = _CameraPosition - scene;
    float distance = length(toEye);
    float metresPerPixel = 2.0 * distance / (abs(_Projection[1][1]) * _ViewportSize.y);
    float radius = max(kLampRadius, kMinimumPixels * metresPerPixel);
    float rise = max(dot(toEye, up) / max(distance, 1e-3), 0.02);
    vec4 nearer = SceneToClip(scene + toEye * min(radius / rise, 0.5 * distance) / max(distance, 1e-3));
    return nearer.z / nearer.w;
}

void main() {
    vec3 scene = ModelToScene(aPosition);
    vec3 up = normalize(mat3(_Model) * vec3(0.0, 1.0, 0.0));
    vec3 beam = normalize(mat3(_Model) * aNormal);
    vec3 toEye = normalize(_CameraPosition - scene);
    float above = asin(clamp(dot(toEye, up), -1.0, 1.0)) - asin(clamp(dot(beam, up), -1.0, 1.0));
    // A unit is seen only from ahead of it.
    vec3 flatBeam = normalize(beam - up * dot(beam, up));
    vSeen = smoothstep(0.0, 0.2, dot(normalize(toEye - up * dot(toEye, up)), flatBeam));
    vColor = mix(kRed, kWhite, smoothstep(-kTransition, kTransition, above));
    vCorner = aUv;

    gl_Position = LampCornerAt(RowPlace(scene), aUv, kLampRadius, kMinimumPixels);
    gl_Position.z = NearerDepth(scene, up) * gl_Position.w;
}
#endif

#ifdef FRAGMENT
// Premultiplied: the lamp's core hides the ground behind it, whose light would turn a red lamp orange by day. A unit
// seen from behind hides nothing.
void main() {
    float glow = (1.0 - smoothstep(0.3, 1.0, length(vCorner))) * vSeen;
    outColor = vec4(vColor * glow, glow);
}
#endif
