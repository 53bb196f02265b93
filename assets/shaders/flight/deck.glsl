// The flight deck: vertex colours with their baked shade over the panels' texture, lit by the sky's light through the
// windows and by the sun where it shines in through a pane. The texture's alpha is light that the texel gives off
// itself (the legends, lit from within their panels, and the displays), so the deck is dark at night but for them.
// The deck's axes are the vehicle's.
#include "engine/common.glsl"
#include "sky/ambient.glsl"

uniform sampler2D _MainTex;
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

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor * _Color;
    vPosition = aPosition;
    vNormal = aNormal;
    gl_Position = SceneToClip(ModelToScene(aPosition));
}
#endif

#ifdef FRAGMENT
const int kPanes = 12;
// How the light through the windows falls on what faces them, against the sky's light at the vehicle; and how much
// of it the cabin's walls throw back onto everything, whichever way it faces.
const float kWindowLightGain = 1.2;
const float kBounceGain = 0.35;
const float kSunGain = 0.9;

// How much of the sun's disc `position` sees through pane `k`: 1 well inside its outline, 0 outside, with a
// penumbra that widens with distance from the glass.
float ThroughPane(int k, vec3 position) {
    vec4 glass = _DeckPanes[5 * k];
    float t = dot(glass.xyz, position) + glass.w;
    float soft = 0.004 + 0.006 * t;
    float inside = t > 0.0 ? 1.0 : 0.0;
    for (int i = 1; i <= 4; ++i) {
        vec4 edge = _DeckPanes[5 * k + i];
        inside = min(inside, smoothstep(-soft, soft, dot(edge.xyz, position) + edge.w));
    }
    return inside;
}

void main() {
    vec4 texel = texture(_MainTex, vUv);
    vec3 albedo = texel.rgb * vColor.rgb;
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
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
