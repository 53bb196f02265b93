// The glyph pages: the atlas's coverage in each vertex's colour, premultiplied for blending.
#include "engine/common.glsl"

uniform sampler2D _MainTex;

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = SceneToClip(ModelToScene(aPosition));
}
#endif

#ifdef FRAGMENT
void main() {
    float cover = texture(_MainTex, vUv).a * vColor.a;
    outColor = vec4(vColor.rgb * cover, cover);
}
#endif
