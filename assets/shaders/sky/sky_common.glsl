// The sky's dome: where its vertices look, and how their light is shown.
#include "sky/scatter.glsl"

uniform float _HorizonStart;  // Radians below the horizontal where the planet's horizon lies; 0 at the ground.
uniform float _EyeRadius;     // Metres from the planet's centre.
uniform vec4 _SunDirection;   // Toward the sun, scene axes.
uniform float _Exposure;

const float kHalfPi = 1.5707963;
const float kSkyExposure = 4.0;  // As the sunlight's.
// The sun's disc: the cosines of its radius, and of a rim a little wider over which it fades.
const float kSunCosRadius = 0.9999891;
const float kSunCosRim = 0.9999700;
const float kSunDiscBrightness = 40.0;
// The air's own faint glow, and starlight scattered in it, as bright as it seems to an eye used to the dark: it grows
// with the air a ray passes through, so the horizon shows at night.
const vec3 kNightGlow = vec3(0.006, 0.008, 0.014);

// A dome vertex's height runs from the planet's horizon (0) to the zenith (1); the skirt lies below the horizon.
vec3 SkyDirection(vec3 dome) {
    float elevation = dome.y < 0.0 ? _HorizonStart + dome.y * kHalfPi : mix(_HorizonStart, kHalfPi, dome.y);
    float around = length(dome.xz);
    vec2 heading = around > 1e-6 ? dome.xz / around : vec2(0.0);
    return vec3(heading.x * cos(elevation), sin(elevation), heading.y * cos(elevation));
}

vec3 SkyEye() { return vec3(0.0, _EyeRadius, 0.0); }

// The sky's colour toward `direction`, and in alpha how much of what lies behind it (the stars) it hides.
vec4 ShadeSky(vec3 direction, vec3 rayleigh, vec3 mie, vec3 transmittance) {
    float u = dot(direction, _SunDirection.xyz);
    vec2 phases = AirPhase(u);
    vec3 light = phases.x * rayleigh + phases.y * mie + kNightGlow * (1.0 - transmittance);
    vec3 color = ExposeLight(light, kSkyExposure * _Exposure);
    // The sun's disc covers its glow in the colour of the light that reaches the eye: white high up, red when low.
    vec3 disc = ExposeLight(transmittance * kSunDiscBrightness, kSkyExposure * _Exposure);
    color = mix(color, disc, smoothstep(kSunCosRim, kSunCosRadius, u));
    float cover = clamp(6.0 * max(color.r, max(color.g, color.b)), 0.0, 1.0);
    return vec4(color, cover);
}

#ifdef FRAGMENT
in vec3 vDirection;
in vec3 vRayleigh;
in vec3 vMie;
in vec3 vTransmittance;

void main() { outColor = ShadeSky(normalize(vDirection), vRayleigh, vMie, vTransmittance); }
#endif
