// The clouds seen from orbit, made up where they are seen: a layer of noise on the planet's sphere, thicker along the
// equator and the stormy middle latitudes, thin over the subtropical deserts and the poles. Only the menus' globe
// shows them (the keyword CLOUDS); from the cockpit they would lie on the ground like paint.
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
    float sunHeight = max(dot(up, _SunDirection.xyz), 0.0);
    vec3 light = sunlight * (0.3 + 0.7 * sunHeight) * smoothstep(-0.05, 0.05, dot(up, _SunDirection.xyz)) + skylight;
    return mix(color, kCloudAlbedo * light + kStarlight, cover);
}
