// The fragment stage of the curved terrain materials: the colour texture lit by the sun, with the sun's glint on
// water and, from orbit, clouds; then hazed.
#include "sky/clouds.glsl"

#ifdef FRAGMENT
uniform sampler2D _Color;
uniform vec4 _ColorOffsetScale;

in vec2 vFace;
in vec3 vNormal;  // Scene axes.
in vec3 vUp;      // Scene axes.
in vec3 vTransmittance;
in vec3 vInscatter;
in vec4 vGround;  // The point from the planet's centre, and in w its distance from it.
in vec3 vSkylight;
in vec3 vFixedUp;  // The ground's vertical in the planet's own axes.

void main() {
    // Lifted from the flat triangle back onto the ground, which a coarse tile's chords pass far below.
    vec3 ground = normalize(vGround.xyz) * vGround.w;
    vec3 albedo = texture(_Color, TileTextureCoordinate(vFace, _ColorOffsetScale)).rgb;
    vec3 up = normalize(vUp);
    vec3 sunlight = SunlightAt(ground);
    vec3 color = albedo * GroundLight(normalize(vNormal), up, sunlight, vSkylight);
#ifdef CLOUDS
    float cover = CloudCover(normalize(vFixedUp));
    color += (1.0 - cover) * WaterOf(albedo) * SunGlint(up, ground, sunlight);
    color = AddClouds(color, cover, up, sunlight, vSkylight);
#else
    color += WaterOf(albedo) * SunGlint(up, ground, sunlight);
#endif
    vec3 transmittance = vTransmittance, inscatter = vInscatter;
    if (AirByFragment()) AirBetween(ground, transmittance, inscatter);
    outColor = vec4(ApplyHaze(color, transmittance, inscatter), 1.0);
}
#endif
