// The fragment stage of the curved terrain materials: the colour texture lit by the sun, with the sun's glint on
// water and clouds, painted on from orbit and a layer above the ground in flight; then hazed. A grain from the runway
// decal's detail texture roughens the ground round the airfield, so that low over it there is texture at every height;
// with "USE_DECAL" the decal paints the airfield's paved surfaces over it, with their concrete detail; and with
// "ENABLE_XENON_CRISSCROSS" the runway's floodlights throw their pools of light on it, in which the vehicle casts its
// shadows. With "USE_SHADOW" the vehicle shades it from the sun. "BELOW_CLOUD_LAYER" leaves out the layer of cumulus
// while the eye is too low for it to show (LayerPresence is 0 there): drawn by the processor, which runs every branch
// for every pixel, the layer's noise would otherwise cost a third of the ground.
#pragma keywords ENABLE_XENON_CRISSCROSS SOFTWARE_RENDERING BELOW_CLOUD_LAYER
#include "sky/clouds.glsl"
#include "sky/directional_shadows.glsl"
#include "sky/xenon_shadows.glsl"

#ifdef FRAGMENT
uniform sampler2D _Color;
uniform vec4 _ColorOffsetScale;

in vec2 vFace;  // Face coordinates; on the flat world, the tile's grid point.
in vec3 vNormal;  // Scene axes.
in vec3 vUp;      // Scene axes.
in vec3 vTransmittance;
in vec3 vInscatter;
in vec4 vGround;  // The point from the planet's centre, and in w its distance from it.
in vec3 vSkylight;
in vec3 vFixedUp;  // The ground's vertical in the planet's own axes.
in vec3 vScene;

// The runway decal's frame and detail texture give every variant the ground's grain round the airfield; the decal's
// picture is painted only with "USE_DECAL", on the tiles that reach into its box.
uniform mat4 _WorldToRunwayMarkingsDecalMatrix;     // zero until a runway decal has published it
uniform sampler2D _RunwayMarkingsDecalTileTexture;  // linear: concrete detail (0.5 unchanged), grain in alpha

const float kDetailMetres = 30.0;  // the side of the detail texture on the ground
const float kGrainReachMetres = 25000.0;

// Metres in the decal's plane from its centre, and the decal coordinates.
vec2 DecalMetres(vec3 local) {
    mat4 m = _WorldToRunwayMarkingsDecalMatrix;
    vec2 perMetre = vec2(length(vec3(m[0][0], m[1][0], m[2][0])), length(vec3(m[0][1], m[1][1], m[2][1])));
    return local.xy / perMetre;
}

// The ground's grain: the detail's alpha at four unrelated scales and angles, so that no repeat shows. Where a scale
// is finer than a pixel its mipmaps average it to its mean, so it fades out without shimmer. Drawn by the processor,
// where every texture read costs a pass over the ground, it keeps the two middle scales.
float Grain(vec2 metres) {
    vec2 b = metres / 23.0;
    vec2 c = mat2(0.8, 0.6, -0.6, 0.8) * metres / 170.0;
#ifdef SOFTWARE_RENDERING
    float g = 0.5 * texture(_RunwayMarkingsDecalTileTexture, b).a + 0.5 * texture(_RunwayMarkingsDecalTileTexture, c).a;
#else
    vec2 a = mat2(0.6, -0.8, 0.8, 0.6) * metres / 4.7;
    vec2 d = mat2(0.28, -0.96, 0.96, 0.28) * metres / 1300.0;
    float g = 0.2 * texture(_RunwayMarkingsDecalTileTexture, a).a +
              0.3 * texture(_RunwayMarkingsDecalTileTexture, b).a +
              0.3 * texture(_RunwayMarkingsDecalTileTexture, c).a + 0.2 * texture(_RunwayMarkingsDecalTileTexture, d).a;
#endif
    return 0.45 + 1.1 * g;
}

// The ground roughened by the grain, which fades out with distance from the decal's centre.
vec3 GroundGrain(vec3 ground, vec3 local) {
    vec2 metres = DecalMetres(local);
    float reach = 1.0 - smoothstep(0.6 * kGrainReachMetres, kGrainReachMetres, length(metres));
    if (!(reach > 0.0)) return ground;
    return ground * mix(1.0, Grain(metres), reach);
}

#ifdef USE_DECAL
uniform sampler2D _RunwayMarkingsDecalTexture;  // sRGB colour and the paved cover in alpha, over the box

// Up to eight samples spread along the longer axis of the pixel's footprint, each filtered over its share of it: the
// runway is seen at grazing angles, where one sample at the mip level of the long axis blurs the short one away.
vec4 TextureAlongFootprint(sampler2D tex, vec2 uv) {
    vec2 dx = dFdx(uv), dy = dFdy(uv);
    vec2 size = vec2(textureSize(tex, 0));
    float lx = length(dx * size), ly = length(dy * size);
    vec2 major = lx > ly ? dx : dy;
    float ratio = clamp(max(lx, ly) / max(min(lx, ly), 1e-6), 1.0, 8.0);
    int taps = int(ceil(ratio));
    vec2 gx = lx > ly ? dx / ratio : dx, gy = lx > ly ? dy : dy / ratio;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < taps; ++i) sum += textureGrad(tex, uv + major * ((float(i) + 0.5) / float(taps) - 0.5), gx, gy);
    return sum / float(taps);
}

vec3 PaintDecal(vec3 albedo, vec3 local) {
    vec2 metres = DecalMetres(local);
    // The flat world's material paints the decal wherever it falls, also before any decal has published its matrix.
    if (_WorldToRunwayMarkingsDecalMatrix[3][3] == 0.0 || any(greaterThan(abs(local), vec3(0.5)))) return albedo;
    vec4 paved = TextureAlongFootprint(_RunwayMarkingsDecalTexture, local.xy + 0.5);
    vec3 detail = TextureAlongFootprint(_RunwayMarkingsDecalTileTexture, metres / kDetailMetres).rgb * 2.0;
    // Asphalt, the darkest of the paving, is laid without slabs: it keeps only a little of the detail.
    float concrete = smoothstep(0.05, 0.12, dot(paved.rgb, vec3(0.3333)));
    detail = mix(vec3(1.0), detail, 0.3 + 0.7 * concrete);
    return mix(albedo, paved.rgb * detail, paved.a);
}

#ifdef ENABLE_XENON_CRISSCROSS
uniform mat4 _WorldToXenonCrisscrossDecalMatrix;
uniform sampler2D _XenonCrisscrossDecalTexture;  // sRGB: the left floodlight's light on level ground in r, the right's in g

// The floodlights' light, as their spots' own light, and the light that the crisscross decal's picture holds as 1.
const vec3 kFloodlightColor = vec3(0.93, 0.96, 1.0);
const float kPoolScale = 3.0;

vec3 Floodlight(vec3 scene) {
    vec3 local = (_WorldToXenonCrisscrossDecalMatrix * vec4(scene, 1.0)).xyz;
    if (any(greaterThan(abs(local), vec3(0.5)))) return vec3(0.0);
    vec2 pools = texture(_XenonCrisscrossDecalTexture, local.xy + 0.5).rg;
    return kFloodlightColor * kPoolScale * dot(pools, XenonShadows(scene));
}
#endif
#endif

void main() {
    // Lifted from the flat triangle back onto the ground, which a coarse tile's chords pass far below.
    vec3 ground = normalize(vGround.xyz) * vGround.w;
#ifdef FLAT_WORLD
    vec3 albedo = texture(_Color, FlatTileTextureCoordinate(vFace, _ColorOffsetScale)).rgb;
#else
    vec3 albedo = texture(_Color, TileTextureCoordinate(vFace, _ColorOffsetScale)).rgb;
#endif
    vec3 decalLocal = (_WorldToRunwayMarkingsDecalMatrix * vec4(vScene, 1.0)).xyz;
    albedo = GroundGrain(albedo, decalLocal);
#ifdef USE_DECAL
    albedo = PaintDecal(albedo, decalLocal);
#endif
    vec3 up = normalize(vUp);
    vec3 sunlight = SunlightAt(ground);
#ifndef CLOUDS
    vec3 sunAbove = sunlight;
#ifdef BELOW_CLOUD_LAYER
    CloudView clouds = CloudView(0.0, 1.0, 1.0, 1.0);
#else
    CloudView clouds = ViewCloudLayer(vScene);
#endif
    sunlight *= clouds.groundSunlit;
#endif
#ifdef USE_SHADOW
    sunlight *= SunShadow(vScene);
#endif
    vec3 color = albedo * GroundLight(normalize(vNormal), up, sunlight, vSkylight);
#if defined(USE_DECAL) && defined(ENABLE_XENON_CRISSCROSS)
    // Exposed as the sunlight is, so that a pale lake bed in a beam's middle stays short of white.
    color += albedo * (1.0 - exp(-Floodlight(vScene)));
#endif
#ifdef CLOUDS
    float cover = CloudCover(normalize(vFixedUp));
    color += (1.0 - cover) * WaterOf(albedo) * SunGlint(up, ground, sunlight);
    color = AddClouds(color, cover, up, sunlight, vSkylight);
#else
    color += WaterOf(albedo) * SunGlint(up, ground, sunlight);
#endif
    vec3 transmittance = vTransmittance, inscatter = vInscatter;
    if (AirByFragment()) AirBetween(ground, transmittance, inscatter);
    color = ApplyHaze(color, transmittance, inscatter);
#ifndef CLOUDS
    if (clouds.cover > 0.0) color = OverCloudLayer(color, clouds, up, sunAbove, vSkylight, transmittance, inscatter);
#endif
    outColor = vec4(color, 1.0);
}
#endif
