// The airfield's buildings: vertex colours lit by the sun through the air over the site, as the site's lighting
// publishes it for the flight's start time, and by the sky as the ground round them is; hazed with distance. Walls
// carry a band of darker windows, from the vertex's extra channel (x: height above the ground in metres, y: 1 on
// walls that have them).
#include "engine/common.glsl"
#include "terrain/ground_shading.glsl"

VARYING vec3 vNormal;
VARYING vec3 vUp;
VARYING vec4 vColor;
VARYING vec3 vScene;
VARYING vec2 vWall;  // metres along the wall and up it, for the windows

#ifdef VERTEX
void main() {
    vNormal = ModelToSceneNormal(aNormal);
    vUp = ModelToSceneNormal(vec3(0.0, 1.0, 0.0));
    vColor = aColor;
    vScene = ModelToScene(aPosition);
    vWall = aExtra.xy;
    gl_Position = SceneToClip(vScene);
}
#endif

#ifdef FRAGMENT
uniform vec4 _BuildingSunColor;  // the sun's transmittance at the site

void main() {
    vec3 albedo = vColor.rgb;
    // Rows of windows 3.5 m apart on walls that have them, fading out where they would be finer than a pixel.
    if (vWall.y > 0.0 && vColor.a > 0.5) {
        vec2 cell = fract(vec2(vWall.x / 3.0, vWall.y / 3.5));
        float window = step(0.25, cell.x) * step(cell.x, 0.75) * step(0.35, cell.y) * step(cell.y, 0.75);
        float fine = fwidth(vWall.x) / 3.0;
        albedo *= mix(1.0, 0.35, window * (1.0 - smoothstep(0.3, 0.6, fine)));
    }
    vec3 up = normalize(vUp);
    AirView air = AirInFrontOf(vScene, up);
    vec3 sunlight = 1.0 - exp(-kGroundExposure * _BuildingSunColor.rgb);
    vec3 color = albedo * GroundLight(normalize(vNormal), up, sunlight, air.skylight);
    outColor = vec4(ApplyHaze(color, air.transmittance, air.inscatter), 1.0);
}
#endif
