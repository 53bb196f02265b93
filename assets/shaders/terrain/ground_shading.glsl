// The light of the ground and the air in front of it, shared by the terrain materials: the same scattering as the
// sky's, so that far ground fades into the sky beside it, and the sun that reaches the ground reddens as it sets.
// Scene axes; linear light.
#include "sky/scatter.glsl"

uniform vec4 _SunDirectionScene;  // Toward the sun, scene axes.
uniform vec4 _MoonLight;     // Toward the moon, scene axes; w the lit part of its disc.
uniform vec4 _EyePosition;   // Eye on the unit-radius sphere scaled to the equator, metres.
uniform float _EyeRadius;    // Its length.

const float kGroundExposure = 4.0;  // As the sky's and the sunlight's.
// Of the direct sun on the colour texture: with the sky's light, a pale dry lake under a high sun just stays short of white.
const float kSunGain = 0.9;
// The glint of the sun on water: how narrow, and how bright at its middle.
const float kGlintSharpness = 350.0;
const float kGlintGain = 3.0;
// The sky's light on level ground over the light straight overhead: π for a sky of even brightness, and more as the
// sky brightens toward its horizon.
const float kSkyIrradiance = 4.5;
// A full moon high in the sky, as it seems to an eye used to the dark; and the starlight of a moonless night.
const vec3 kMoonlight = vec3(0.05, 0.06, 0.085);
const vec3 kStarlight = vec3(0.004, 0.005, 0.007);

// What lies between the eye and a point of the ground, and the sky's light on it.
struct AirView {
    vec3 transmittance;
    vec3 inscatter;  // Exposed.
    vec3 ground;     // The point, from the planet's centre.
    vec3 skylight;   // Exposed: what the sky sheds on level ground there.
};

vec3 AirEye() { return vec3(0.0, _EyeRadius, 0.0); }

// The air between the eye and `ground` (from the planet's centre): its transmittance, and the light it adds.
void AirBetween(vec3 ground, out vec3 transmittance, out vec3 inscatter) {
    vec3 offset = ground - AirEye();
    float L = length(offset);
    vec3 direction = offset / max(L, 1e-3);
    SkyLight light = AirSegment(AirEye(), direction, L, _SunDirectionScene.xyz, kGroundRayGain);
    vec2 phases = AirPhase(dot(direction, _SunDirectionScene.xyz));
    transmittance = light.transmittance;
    inscatter = ExposeLight(phases.x * light.rayleigh + phases.y * light.mie, kGroundExposure);
}

// Seen from orbit the coarse tiles' vertices lie too far apart for the air's light, which changes steeply at the
// terminator: there each fragment gathers its own. Below this height the vertices gather it.
const float kAirByFragmentRadius = kGroundRadius + 100000.0;
bool AirByFragment() { return _EyeRadius > kAirByFragmentRadius; }

// For the ground at `scene`, whose vertical is `up`. The eye stands on the scene's vertical, `_EyeRadius` from the
// planet's centre.
AirView AirInFrontOf(vec3 scene, vec3 up) {
    AirView view;
    view.ground = AirEye() + (scene - _CameraPosition);
    view.transmittance = vec3(1.0);
    view.inscatter = vec3(0.0);
    if (!AirByFragment()) AirBetween(view.ground, view.transmittance, view.inscatter);
    SkyLight overhead = SkyLightAlong(view.ground, up, _SunDirectionScene.xyz);
    vec2 overheadPhases = AirPhase(dot(up, _SunDirectionScene.xyz));
    vec3 zenith = overheadPhases.x * overhead.rayleigh + overheadPhases.y * overhead.mie;
    view.skylight = ExposeLight(kSkyIrradiance * zenith, kGroundExposure);
    return view;
}

// The light that reaches ground whose normal is `normal` and whose vertical is `up`: the sun through the air, the
// sky's light by day, the moon's by night.
// The sunlight at `ground` (from the planet's centre), exposed. It is taken for each fragment: it falls steeply at
// the terminator, which the coarse tiles seen from orbit would break into steps.
vec3 SunlightAt(vec3 ground) {
    return 1.0 - exp(-kGroundExposure * SunTransmittanceAt(ground, _SunDirectionScene.xyz));
}

// The light that reaches ground whose normal is `normal` and whose vertical is `up`: the sun through the air, the
// sky's light by day, the moon's by night.
vec3 GroundLight(vec3 normal, vec3 up, vec3 sunlight, vec3 skylight) {
    float sunHeight = dot(up, _SunDirectionScene.xyz);
    float direct = max(0.0, dot(normal, _SunDirectionScene.xyz)) * smoothstep(-0.05, 0.05, sunHeight);
    float moonHeight = dot(up, _MoonLight.xyz);
    vec3 moon = kMoonlight * _MoonLight.w * max(0.0, dot(normal, _MoonLight.xyz)) * smoothstep(-0.05, 0.1, moonHeight);
    return sunlight * direct * kSunGain + skylight * (0.75 + 0.25 * dot(normal, up)) + moon + kStarlight;
}

// Water, told from its colour: bluer than it is red or green, and darker than cloud or snow.
float WaterOf(vec3 albedo) {
    return smoothstep(0.01, 0.04, albedo.b - max(albedo.r, 0.9 * albedo.g)) * (1.0 - smoothstep(0.25, 0.45, albedo.g));
}

// The sun's glint on level water at `ground`, seen from the eye: sharp where the waves face halfway between the sun
// and the eye, and stronger at a glancing view.
vec3 SunGlint(vec3 up, vec3 ground, vec3 sunlight) {
    vec3 toEye = normalize(AirEye() - ground);
    vec3 halfway = normalize(toEye + _SunDirectionScene.xyz);
    float facing = max(dot(up, halfway), 0.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(up, toEye), 0.0), 5.0);
    float lit = smoothstep(-0.02, 0.05, dot(up, _SunDirectionScene.xyz));
    return sunlight * (kGlintGain * lit * (0.25 + fresnel) * pow(facing, kGlintSharpness));
}

vec3 ApplyHaze(vec3 color, vec3 transmittance, vec3 inscatter) { return color * transmittance + inscatter; }
