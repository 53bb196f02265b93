// The HUD's symbols: the font atlas's coverage in one colour, premultiplied, brightened where the cover is thin so that
// thin strokes stay solid against cloud and gypsum.
#include "engine/common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;

#include "engine/uv_vertex.glsl"

#ifdef FRAGMENT
void main() {
    float cover = texture(_MainTex, vUv).a;
    cover = smoothstep(0.05, 0.6, cover);
    outColor = vec4(_Color.rgb, 1.0) * (cover * _Color.a);
}
#endif
