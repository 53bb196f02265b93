// The clouds, made up where they are seen. From orbit (the menus' globe, keyword CLOUDS) they are a layer of noise
// painted on the planet's sphere, thicker along the equator and the stormy middle latitudes, thin over the
// subtropical deserts and the poles. In flight, where paint would show, they are fields of fair-weather cumulus on a
// sphere kLayerHeight above the ground, seen where the eye's ray crosses it and casting their shadows where the sun's
// ray does; they fade out as the eye comes down to them, and keep clear of the airfield.
#pragma keywords CLOUDS

const float kCloudScale = 5.0;      // Noise cells round the planet's radius: weather systems of some 1000 km.
const float kCloudWarp = 0.6;       // How far the large swirls drag the small ones.
const float kCloudAlbedo = 0.85;

// An integer hash of a lattice point, well mixed in every bit.
uint CloudHash(ivec3 cell) {
    uvec3 u = uvec3(cell);
    uint h = (u.x * 0x8da6b343u) ^ (u.y * 0xd8163841u) ^ (u.z * 0xcb1ab31fu);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    return h ^ (h >> 16);
}

float CloudLattice(ivec3 cell) { return float(CloudHash(cell) & 0xffffu) / 65535.0; }

// Smooth noise, 0 to 1, from the eight lattice values round p.
float CloudNoise(vec3 p) {
    ivec3 i = ivec3(floor(p));
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float x00 = mix(CloudLattice(i), CloudLattice(i + ivec3(1, 0, 0)), f.x);
    float x10 = mix(CloudLattice(i + ivec3(0, 1, 0)), CloudLattice(i + ivec3(1, 1, 0)), f.x);
    float x01 = mix(CloudLattice(i + ivec3(0, 0, 1)), CloudLattice(i + ivec3(1, 0, 1)), f.x);
    float x11 = mix(CloudLattice(i + ivec3(0, 1, 1)), CloudLattice(i + ivec3(1, 1, 1)), f.x);
    return mix(mix(x00, x10, f.y), mix(x01, x11, f.y), f.z);
}

float CloudOctaves(vec3 p, int octaves) {
    float sum = 0.0, weight = 0.5;
    for (int k = 0; k < octaves; ++k) {
        sum += weight * CloudNoise(p);
        p = p * 2.07 + vec3(3.1, 7.7, 1.3);
        weight *= 0.5;
    }
    return sum;
}

// How much cloud covers the ground whose planet-fixed unit vertical is `fixedUp` (y the polar axis), 0 to 1.
float CloudCover(vec3 fixedUp) {
    vec3 p = fixedUp * kCloudScale;
    vec3 swirl = vec3(CloudOctaves(p + 11.0, 2), CloudOctaves(p + 23.0, 2), CloudOctaves(p + 37.0, 2));
    float density = CloudOctaves(p + kCloudWarp * 4.0 * (swirl - 0.5), 5);
    float latitude = asin(clamp(fixedUp.y, -1.0, 1.0));
    // Wet at the equator and near 55 degrees, dry near 25 degrees and at the poles.
    float climate = 0.5 + 0.5 * cos(latitude * 4.2);
    float threshold = mix(0.57, 0.45, climate);
    return smoothstep(threshold, threshold + 0.14, density);
}

// Puts the clouds over `color`: lit by the sun from above and by the sky's light.
vec3 AddClouds(vec3 color, float cover, vec3 up, vec3 sunlight, vec3 skylight) {
    float sunHeight = max(dot(up, _SunDirectionScene.xyz), 0.0);
    vec3 light = sunlight * (0.3 + 0.7 * sunHeight) * smoothstep(-0.05, 0.05, dot(up, _SunDirectionScene.xyz)) + skylight;
    return mix(color, kCloudAlbedo * light + kStarlight, cover);
}

#ifdef FRAGMENT
// In flight. Positions are metres in the planet's own axes, on the sphere that the ellipsoid is scaled to (as
// `_EyePosition` is); directions reach them from the scene's axes by `_SceneToFixedQuat`.
uniform vec4 _SceneToFixedQuat;  // (x, y, z, w)
uniform vec4 _CloudClearing;     // The airfield's planet-fixed vertical, and in w the radius kept clear round it (m).

const float kLayerHeight = 1400.0;   // Metres above the ground.
const float kCellMetres = 7000.0;    // The largest cumulus fields; four octaves down to some 900 m.
const float kShadowDarkness = 0.7;   // Of the direct sunlight under a cloud's middle.
const float kSunwardMetres = 1200.0; // How far toward the sun a cloud looks for the rest of itself.
// So that a sunlit top is bright and its shaded side shows beside it: the sky lights a cloud's top less than it lights
// the open ground, whose whole sky it is.
const float kCloudSunGain = 0.9;
const float kCloudSkyGain = 0.6;

vec3 SceneToFixed(vec3 v) {
    vec3 t = 2.0 * cross(_SceneToFixedQuat.xyz, v);
    return v + _SceneToFixedQuat.w * t + cross(_SceneToFixedQuat.xyz, t);
}

float LayerRadius() { return _Geoid.x + kLayerHeight; }

// How much the layer shows at all: nothing once the eye is within a few hundred metres of it, and all of it a
// kilometre higher.
float LayerPresence() { return smoothstep(kLayerHeight + 200.0, kLayerHeight + 1200.0, length(_EyePosition.xyz) - _Geoid.x); }

// Where the ray from `origin` along unit `direction` crosses the layer's sphere, going down into it (`entering`) or
// up out of it; negative when it does not.
float LayerCrossing(vec3 origin, vec3 direction, bool entering) {
    float r = LayerRadius();
    float b = dot(origin, direction);
    float c = dot(origin, origin) - r * r;
    float d = b * b - c;
    if (d < 0.0) return -1.0;
    return entering ? -b - sqrt(d) : -b + sqrt(d);
}

// The layer's cover at `point`, 0 to 1, for a pixel that spans `pixelMetres` there: the weather of some 1000 km
// decides how much of the sky the cumulus take, and four octaves of smaller noise where they are. An octave finer than
// the pixel is replaced by its mean, and far fields fade to an even veil of their share of the sky.
float LayerCover(vec3 point, float pixelMetres) {
    vec3 up = normalize(point);
    float amount = smoothstep(0.3, 0.62, CloudOctaves(up * kCloudScale + 51.0, 3));
    vec3 p = point / kCellMetres;
    float sum = 0.0, weight = 0.5, cell = kCellMetres;
    for (int k = 0; k < 4; ++k) {
        float seen = 1.0 - smoothstep(0.25, 0.6, pixelMetres / cell);
        sum += weight * mix(0.5, CloudNoise(p), seen);
        p = p * 2.03 + vec3(5.3, 1.9, 8.1);
        weight *= 0.5;
        cell *= 0.5;
    }
    float threshold = mix(0.66, 0.45, amount);
    float cover = smoothstep(threshold - 0.05, threshold + 0.05, sum);
    // Fields too far to be told apart merge into the share of the sky that they cover.
    float merged = 0.6 * smoothstep(0.68, 0.42, threshold);
    cover = mix(cover, merged, smoothstep(0.1, 0.5, pixelMetres / kCellMetres));
    float clear = _CloudClearing.w;
    float fromAirfield = length(up - _CloudClearing.xyz) * _Geoid.x;
    return cover * mix(1.0, smoothstep(clear, 2.0 * clear, fromAirfield), step(1.0, clear));
}

struct CloudView {
    float cover;        // Of the ground behind the cloud.
    float nearness;     // The cloud's distance over the ground's.
    float shade;        // Of the sunlight on the cloud, by the rest of it toward the sun.
    float groundSunlit; // Of the sunlight on the ground, under the clouds' shadows.
};

// The layer between the eye and the ground at scene point `scene`.
CloudView ViewCloudLayer(vec3 scene) {
    CloudView view = CloudView(0.0, 1.0, 1.0, 1.0);
    float presence = LayerPresence();
    vec3 offset = scene - _CameraPosition;
    float distance = length(offset);
    vec3 direction = SceneToFixed(offset / max(distance, 1e-3));
    vec3 eye = _EyePosition.xyz;
    float t = LayerCrossing(eye, direction, true);
    vec3 point = eye + direction * max(t, 0.0);
    // The pixel's footprint on the layer: taken for every fragment, as derivatives want.
    float pixelMetres = max(length(fwidth(point)), 1.0);
    if (presence <= 0.0) return view;
    vec3 sun = SceneToFixed(_SunDirectionScene.xyz);
    if (t > 0.0 && t < distance) {
        view.cover = presence * LayerCover(point, pixelMetres);
        view.nearness = t / distance;
        if (view.cover > 0.0) view.shade = 1.0 - 0.7 * LayerCover(point + sun * kSunwardMetres, pixelMetres);
    }
    vec3 ground = eye + direction * distance;
    float up = dot(normalize(ground), sun);
    float s = LayerCrossing(ground, sun, false);
    if (up > 0.0 && s > 0.0) {
        view.groundSunlit = 1.0 - kShadowDarkness * presence * LayerCover(ground + sun * s, pixelMetres);
    }
    return view;
}

// The cloud seen in front of ground whose colour, hazed, is `hazed`, with the haze of the whole way to the ground
// (`transmittance`, `inscatter`), of which the cloud, nearer, takes its share.
vec3 OverCloudLayer(vec3 hazed, CloudView view, vec3 up, vec3 sunlight, vec3 skylight, vec3 transmittance,
                    vec3 inscatter) {
    float sunHeight = dot(up, _SunDirectionScene.xyz);
    vec3 light = kCloudSunGain * sunlight * view.shade * (0.35 + 0.65 * max(sunHeight, 0.0)) *
                     smoothstep(-0.05, 0.05, sunHeight) +
                 kCloudSkyGain * skylight;
    vec3 near = pow(max(transmittance, vec3(1e-4)), vec3(view.nearness));
    vec3 nearInscatter = inscatter * (1.0 - near) / max(1.0 - transmittance, vec3(1e-4));
    vec3 cloud = (kCloudAlbedo * light + kStarlight) * near + nearInscatter;
    return mix(hazed, cloud, view.cover);
}
#endif
