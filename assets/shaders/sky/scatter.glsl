// Single scattering of sunlight in the planet's air, in closed form along each ray: the same model as the
// processor's light sampling, for a spherical planet of the equatorial radius in an exponential Rayleigh and Mie
// atmosphere. Metres from the planet's centre, unit directions; light in units of the sunlight above the air.
//
// The phases are left out here and applied by the caller, per fragment, so that the sun's aureole stays sharp on a
// coarse dome.

const float kGroundRadius = 6378137.0;
const float kTopRadius = 6528137.0;     // Where the air ends.
const float kSkyTopRadius = 6453137.0;  // Where rays of the sky seen from below end.
const float kRayleighHeight = 7000.0;
const float kMieHeight = 1500.0;
const vec3 kRayleighScattering = vec3(5.819e-6, 9.927e-6, 2.05e-5);
const float kMieScattering = 2e-5;
const float kMieExtinction = 2.2222222e-5;
const float kMieAsymmetry = 0.85;
// Ozone takes red and green and leaves blue, which keeps the twilight sky blue overhead. Here it follows the Rayleigh
// density, only absorbs, and only on the sunlight's way in: its true layer lies high above the views along the
// ground, which would turn pink under it. Per metre at the ground.
const vec3 kOzoneAbsorption = vec3(2.0e-6, 3.5e-6, 0.15e-6);

// The exponentials of the night side overflow; here they saturate instead, so that no infinity meets a zero.
float SaturatedExp(float x) { return exp(min(x, 80.0)); }

// A ray by its closest approach to the centre: the distance to it (negative behind), its radius, and the slopes of
// the linearised height for the two scale heights.
struct AirRay {
    float lM;
    float rM;
    float deltaR;
    float deltaM;
};

AirRay MakeAirRay(vec3 p0, float r0, vec3 direction) {
    float c = dot(p0, direction);
    float rM2 = max(r0 * r0 - c * c, 0.0);
    AirRay ray;
    ray.lM = -c;
    ray.rM = sqrt(rM2);
    float aR = r0 + kRayleighHeight, aM = r0 + kMieHeight;
    ray.deltaR = (aR - ray.rM) / sqrt(max(aR * aR - rM2, 1.0));
    ray.deltaM = (aM - ray.rM) / sqrt(max(aM * aM - rM2, 1.0));
    return ray;
}

// The antiderivative of the density along the linearised ray, s metres from the closest point.
float DensityIntegral(float rM, float H, float delta, float s) {
    return -(H / delta) * SaturatedExp(-(rM - kGroundRadius + delta * s) / H);
}

// (Rayleigh, Mie) phase functions for the cosine between the view ray and the sun.
vec2 AirPhase(float u) {
    float g = kMieAsymmetry, g2 = g * g;
    float rayleigh = 1.0 + u * u;
    return vec2(0.11936621 * rayleigh, 0.024333604 * rayleigh / pow(1.0 + g2 - 2.0 * g * u, 1.5));
}

// From minus the optical depths of the two scale heights.
vec3 AirTransmittance(float tauR, float tauM) { return exp(kRayleighScattering * tauR + kMieExtinction * tauM); }
vec3 SunlitAirTransmittance(float tauR, float tauM) {
    return exp((kRayleighScattering + kOzoneAbsorption) * tauR + kMieExtinction * tauM);
}

// The sun's transmittance at p.
vec3 SunTransmittanceAt(vec3 p, vec3 sun) {
    AirRay ray = MakeAirRay(p, length(p), sun);
    float s = abs(ray.lM);
    float dR = DensityIntegral(ray.rM, kRayleighHeight, ray.deltaR, s);
    float dM = DensityIntegral(ray.rM, kMieHeight, ray.deltaM, s);
    if (ray.lM < 0.0) return SunlitAirTransmittance(dR, dM);
    return SunlitAirTransmittance(2.0 * DensityIntegral(ray.rM, kRayleighHeight, ray.deltaR, 0.0) - dR,
                            2.0 * DensityIntegral(ray.rM, kMieHeight, ray.deltaM, 0.0) - dM);
}

struct SkyLight {
    vec3 rayleigh;       // To be multiplied by the Rayleigh phase.
    vec3 mie;            // By the Mie phase.
    vec3 transmittance;  // Of the ray, out to the end of the sky.
};

// Minus the optical depth from the segment's start, l metres before the closest point, to a point d from it.
float DepthTo(float rM, float H, float delta, float l, float L, float s, float d) {
    float atStart = DensityIntegral(rM, H, delta, abs(l));
    float atPoint = DensityIntegral(rM, H, delta, d);
    if (l < 0.0 || l > L) return -abs(atPoint - atStart);
    if (s < l) return atPoint - atStart;
    float closest = DensityIntegral(rM, H, delta, 0.0);
    return (closest - atStart) + (closest - atPoint);
}

// What the air between `eye` and the point `L` metres along `direction` sends to the eye: five samples from the eye,
// or from where the ray enters the air, their mean over the segment taken `gain` times. As the ambient light takes
// them, a ray of the sky counts twice and a ray to the ground once.
const float kSkyRayGain = 2.0;
const float kGroundRayGain = 1.0;
SkyLight AirSegment(vec3 eye, vec3 direction, float L, vec3 sun, float gain) {
    SkyLight none = SkyLight(vec3(0.0), vec3(0.0), vec3(1.0));
    float r = length(eye);
    AirRay ray = MakeAirRay(eye, r, direction);
    vec3 start = eye;
    float l = ray.lM;
    if (r > kTopRadius) {
        if (ray.rM > kTopRadius || ray.lM < 0.0) return none;
        float halfChord = sqrt(max(kTopRadius * kTopRadius - ray.rM * ray.rM, 0.0));
        float t0 = ray.lM - halfChord;
        if (t0 >= L) return none;
        start = eye + direction * t0;
        L -= t0;
        l = halfChord;
    }

    SkyLight light = SkyLight(vec3(0.0), vec3(0.0), vec3(1.0));
    for (int k = 0; k < 5; ++k) {
        float s = 0.25 * float(k) * L;
        float d = abs(l - s);
        vec3 T = k == 0 ? vec3(1.0)
                        : AirTransmittance(DepthTo(ray.rM, kRayleighHeight, ray.deltaR, l, L, s, d),
                                           DepthTo(ray.rM, kMieHeight, ray.deltaM, l, L, s, d));
        vec3 p = start + direction * s;
        float h = length(p) - kGroundRadius;
        vec3 lit = T * SunTransmittanceAt(p, sun);
        light.rayleigh += lit * kRayleighScattering * exp(-h / kRayleighHeight);
        light.mie += lit * (kMieScattering * exp(-h / kMieHeight));
        light.transmittance = T;
    }
    float weight = gain * 0.2 * L;
    light.rayleigh *= weight;
    light.mie *= weight;
    return light;
}

// What the sky sends to `eye` along `direction`, out to where the ray leaves the sky's top.
SkyLight SkyLightAlong(vec3 eye, vec3 direction, vec3 sun) {
    AirRay ray = MakeAirRay(eye, length(eye), direction);
    float L = ray.lM + sqrt(max(kSkyTopRadius * kSkyTopRadius - ray.rM * ray.rM, 0.0));
    if (L <= 0.0) return SkyLight(vec3(0.0), vec3(0.0), vec3(1.0));
    return AirSegment(eye, direction, L, sun, kSkyRayGain);
}

// Light in units of the sunlight above the air, exposed for the eye. The hue is kept as it brightens: a glow around
// a low sun stays orange instead of going white.
vec3 ExposeLight(vec3 light, float exposure) {
    vec3 c = max(exposure * light, vec3(0.0));
    float peak = max(c.r, max(c.g, c.b));
    return peak > 1e-6 ? c * ((1.0 - exp(-peak)) / peak) : c;
}
