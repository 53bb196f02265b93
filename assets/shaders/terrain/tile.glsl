// Where a grid point of a tile lies on the planet, from the tile's nine control points and its elevation texture, and
// how the ground is lit and hazed. Both curved paths place their vertices with this code: the compute path once per
// listed tile in its kernel, the curved path in its vertex stage.
//
// Positions are metres in the planet-fixed axes, relative to the origin of the render list; `_Transform` takes them
// into the scene. Directions are those of the sphere that the ellipsoid is scaled from.

#include "terrain/tile_common.glsl"

uniform vec4 _P[27];         // 0-8 control positions, 9-17 their unit vectors, w = 1.
uniform float _Cubeface;     // 0 to 5.
uniform sampler2D _Elevation;
uniform vec4 _ElevationOffsetScale;
uniform float _HasElevation;  // 0 for a tile without an elevation texture, which lies on the ellipsoid.

const float kBulgeLimit = 0.9999999;
// Metres above the ellipsoid = 40 R + 0.15625 G - 480 A, channels as fractions.
const vec4 kRgbaToElevation = vec4(10200.0, 39.84375, 0.0, -480.0);
const float kElevationBorderScale = 0.9375;
const float kElevationBorderOffset = 0.03125;

struct GroundPoint {
    vec3 position;   // Metres from the list's origin, planet-fixed axes.
    vec3 unit;       // Unit-sphere direction.
    vec3 up;         // Normal of the ellipsoid.
    vec2 face;       // Face coordinates, -1 to 1.
    float elevation; // Metres above the ellipsoid.
};

// Tent weights of the nine control points at grid point (x, y): x along the columns, y down the rows.
void ControlWeights(vec2 g, out float w[9]) {
    float x0 = max(0.0, 1.0 - 2.0 * g.x), x1 = 1.0 - abs(2.0 * g.x - 1.0), x2 = max(0.0, 2.0 * g.x - 1.0);
    float y0 = max(0.0, 1.0 - 2.0 * g.y), y1 = 1.0 - abs(2.0 * g.y - 1.0), y2 = max(0.0, 2.0 * g.y - 1.0);
    w[0] = y0 * x0; w[1] = y0 * x2; w[2] = y2 * x2; w[3] = y2 * x0;
    w[4] = y0 * x1; w[5] = y1 * x2; w[6] = y2 * x1; w[7] = y1 * x0; w[8] = y1 * x1;
}

// The face coordinates of a unit-sphere direction on cube side `side`.
vec2 FaceCoordinates(vec3 unit, int side) {
    vec3 c = unit / _Geoid.xyz;
    if (side == 0) return vec2(c.z, c.y) / c.x;
    if (side == 1) return vec2(c.z, -c.y) / c.x;
    if (side == 2) return vec2(-c.x, -c.z) / c.y;
    if (side == 3) return vec2(c.x, -c.z) / c.y;
    if (side == 4) return vec2(-c.x, c.y) / c.z;
    return vec2(-c.x, -c.y) / c.z;
}

// Each of the four nearest texels is decoded to metres before they are blended. `tileUv` is the texture coordinate
// of the tile's own part of the texture, inside its border.
float ElevationAtTexture(vec2 tileUv) {
    if (_HasElevation < 0.5) return 0.0;
    vec2 uv = tileUv * kElevationBorderScale + kElevationBorderOffset;
    ivec2 size = textureSize(_Elevation, 0);
    vec2 texel = uv * vec2(size) - 0.5;
    ivec2 i = ivec2(floor(texel));
    vec2 f = texel - floor(texel);
    ivec2 top = size - 1;
    float e00 = dot(kRgbaToElevation, texelFetch(_Elevation, clamp(i, ivec2(0), top), 0));
    float e10 = dot(kRgbaToElevation, texelFetch(_Elevation, clamp(i + ivec2(1, 0), ivec2(0), top), 0));
    float e01 = dot(kRgbaToElevation, texelFetch(_Elevation, clamp(i + ivec2(0, 1), ivec2(0), top), 0));
    float e11 = dot(kRgbaToElevation, texelFetch(_Elevation, clamp(i + ivec2(1, 1), ivec2(0), top), 0));
    return mix(mix(e00, e10, f.x), mix(e01, e11, f.x), f.y);
}

float ElevationAt(vec2 face) { return ElevationAtTexture(TileTextureCoordinate(face, _ElevationOffsetScale)); }

// The weighted control positions pushed out along the interpolated direction by the bulge, raised by the elevation.
GroundPoint PlaceGroundPoint(vec2 grid) {
    float w[9];
    ControlWeights(grid, w);
    vec3 position = vec3(0.0), direction = vec3(0.0);
    for (int i = 0; i < 9; ++i) {
        position += _P[i].xyz * w[i];
        direction += _P[9 + i].xyz * w[i];
    }
    GroundPoint p;
    float bulge = max(0.0, kBulgeLimit - length(direction));
    p.unit = normalize(direction);
    p.up = normalize(p.unit / _Geoid.xyz);
    p.face = FaceCoordinates(p.unit, int(_Cubeface + 0.5));
    p.elevation = ElevationAt(p.face);
    p.position = position + p.unit * _Geoid.xyz * bulge + p.up * p.elevation;
    return p;
}

// The ground's normal from two nearby grid points, `step` of the tile away.
vec3 GroundNormal(vec2 grid, GroundPoint p, float step) {
    vec2 ax = grid.x + step <= 1.0 ? vec2(step, 0.0) : vec2(-step, 0.0);
    vec2 ay = grid.y + step <= 1.0 ? vec2(0.0, step) : vec2(0.0, -step);
    vec3 n = cross(PlaceGroundPoint(grid + ax).position - p.position, PlaceGroundPoint(grid + ay).position - p.position);
    n = normalize(n);
    return dot(n, p.up) < 0.0 ? -n : n;
}
