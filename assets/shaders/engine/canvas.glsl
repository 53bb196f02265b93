// The graphics of a canvas. Vertices are in canvas units, and carry their clipping rectangle (left, bottom, right,
// top) in aExtra. With SIGNED_DISTANCE the texture holds glyphs as distances from their outlines, 0.5 on the outline,
// and the edge is cut one pixel wide wherever the text is and however it is turned. The output is premultiplied.
#include "engine/common.glsl"
#pragma keywords SIGNED_DISTANCE

uniform sampler2D _MainTex;

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec2 vCanvas;
VARYING vec4 vClip;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor;
    vCanvas = aPosition.xy;
    vClip = aExtra;
    gl_Position = SceneToClip(ModelToScene(aPosition));
}
#endif

#ifdef FRAGMENT
void main() {
    if (any(lessThan(vCanvas, vClip.xy)) || any(greaterThan(vCanvas, vClip.zw))) discard;
#ifdef SIGNED_DISTANCE
    float distance = texture(_MainTex, vUv).r;
    // How much the distance changes across one pixel on the screen.
    float halfPixel = max(0.5 * length(vec2(dFdx(distance), dFdy(distance))), 1e-4);
    vec4 color = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - halfPixel, 0.5 + halfPixel, distance));
#else
    vec4 color = texture(_MainTex, vUv) * vColor;
#endif
    outColor = vec4(color.rgb * color.a, color.a);
}
#endif
