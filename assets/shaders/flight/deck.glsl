// The flight deck: vertex colours with their baked shade over the panels' texture, lit by the sky's light through the
// windows and by the sun where it shines in through a pane. The texture's alpha is light that the texel gives off
// itself (the legends, lit from within their panels, and the displays), so the deck is dark at night but for them.
// The panels' relief shifts the texture as the eye moves (parallax), and the sun's patches have soft edges with
// VD_SOFT_SHADOWS, hard ones without. The deck's axes are the vehicle's.
#pragma keywords VD_SOFT_SHADOWS
#include "engine/common.glsl"
#include "sky/ambient.glsl"

uniform sampler2D _MainTex;
uniform sampler2D _HeightTex;   // The panels' relief over _MainTex's texels, in red.
uniform float _ParallaxStrength;
uniform float _ParallaxBias;
uniform vec4 _Color;
uniform vec4 _SunlightColor;    // Exposed, at the vehicle.
uniform vec4 _DeckToSun;        // Toward the sun in the deck's axes; w the number of panes it can shine through.
// Five affine functions a pane that the sun shines through, of the point p in the deck's axes, as (a, b) for
// dot(a, p) + b: first how far the ray from p toward the sun goes to meet the glass, then for each edge how far
// inside it the ray meets the glass. The panes that face the sun from the cabin's side come first.
uniform vec4 _DeckPanes[60];

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec3 vToEye;            // In the deck's axes.

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor * _Color;
    vPosition = aPosition;
    vNormal = aNormal;
    vec3 position = ModelToScene(aPosition);
    vToEye = (_CameraPosition - position) * mat3(_Model);
    gl_Position = SceneToClip(position);
}
#endif

#ifdef FRAGMENT
const int kPanes = 12;
// How the light through the windows falls on what faces them, against the sky's light at the vehicle; and how much
// of it the cabin's walls throw back onto everything, whichever way it faces.
const float kWindowLightGain = 1.2;
const float kBounceGain = 0.35;
const float kSunGain = 0.9;
// Metres out of the face for one unit of (height * _ParallaxStrength + _ParallaxBias); and the slant beyond which the
// shift grows no further, so that what is seen edge-on does not stream away.
const float kReliefScale = 0.02;
const float kMinFacing = 0.6;

// Where to read the panels' texture so that its relief stands out of (or sinks into) the face as seen from the eye:
// the point of the face that the ray to the eye leaves from, moved along the face by the height over the cosine of the
// slant. The texture's axes along the face come from how the point and the texture coordinates change across the
// pixel, so the mesh needs no tangents; surfaces drawn with one texel (all but the panels' faces) do not move.
vec2 ParallaxUv(vec3 normal) {
    vec3 dx = dFdx(vPosition), dy = dFdy(vPosition);
    vec2 uvX = dFdx(vUv), uvY = dFdy(vUv);
    vec3 acrossY = cross(dy, normal), acrossX = cross(normal, dx);
    float area = dot(dx, acrossY);
    if (abs(area) < 1e-14) return vUv;
    vec3 view = normalize(vToEye);
    float facing = dot(view, normal);
    vec3 along = (view - facing * normal) / max(facing, kMinFacing);
    float height = texture(_HeightTex, vUv).r * _ParallaxStrength + _ParallaxBias;
    vec3 shift = (kReliefScale * height / area) * along;
    return vUv + vec2(dot(uvX.x * acrossY + uvY.x * acrossX, shift), dot(uvX.y * acrossY + uvY.y * acrossX, shift));
}

// How much of the sun's disc `position` sees through pane `k`: 1 well inside its outline, 0 outside, with soft
// shadows a penumbra that widens with distance from the glass as the sun's disc makes it, without them a sharp edge.
float ThroughPane(int k, vec3 position) {
    vec4 glass = _DeckPanes[5 * k];
    float t = dot(glass.xyz, position) + glass.w;
    float inside = t > 0.0 ? 1.0 : 0.0;
#ifdef VD_SOFT_SHADOWS
    float soft = 0.004 + 0.006 * t;
    for (int i = 1; i <= 4; ++i) {
        vec4 edge = _DeckPanes[5 * k + i];
        inside = min(inside, smoothstep(-soft, soft, dot(edge.xyz, position) + edge.w));
    }
#else
    for (int i = 1; i <= 4; ++i) {
        vec4 edge = _DeckPanes[5 * k + i];
        inside = min(inside, step(0.0, dot(edge.xyz, position) + edge.w));
    }
#endif
    return inside;
}

void main() {
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec4 texel = texture(_MainTex, ParallaxUv(normal));
    vec3 albedo = texel.rgb * vColor.rgb;
    vec3 toSun = _DeckToSun.xyz;
    float sun = 0.0;
    if (_DeckToSun.w > 0.0 && dot(normal, toSun) > 0.0) {
        for (int k = 0; k < kPanes && float(k) < _DeckToSun.w; ++k) sun = max(sun, ThroughPane(k, vPosition));
        sun *= dot(normal, toSun);
    }
    vec3 bounce = 0.25 * (_DirectionalAmbientColors[0].rgb + _DirectionalAmbientColors[1].rgb +
                          _DirectionalAmbientColors[2].rgb + _DirectionalAmbientColors[3].rgb);
    vec3 light = kSunGain * sun * _SunlightColor.rgb + kWindowLightGain * WindowLight(normal) + kBounceGain * bounce +
                 kNightSkyLight;
    outColor = vec4(albedo * light + texel.rgb * texel.a, 1.0);
}
#endif
