// The texture times the tint times the vertex colour.
#include "engine/common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor * _Color;
    gl_Position = SceneToClip(ModelToScene(aPosition));
}
#endif

#ifdef FRAGMENT
void main() { outColor = texture(_MainTex, vUv) * vColor; }
#endif
