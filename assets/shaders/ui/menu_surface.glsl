// The menus' surface: the picture of the menu canvas, premultiplied, on its compositor layer or its mesh. `_Gamma`
// shapes the picture's coverage: a panel's alpha a is shown as a^_Gamma, its colours scaled with it, so that the
// translucent panels, which are blended in linear light, read as dense over the bright planet as they were drawn.
// 1 shows the picture as it is.
#define LAYER_OWN_FRAGMENT
#include "engine/layer.glsl"

uniform float _Gamma;

#ifdef FRAGMENT
void main() {
    vec4 color = texture(_MainTex, vUv) * _Color;
    float coverage = pow(color.a, _Gamma);
    outColor = color.a > 0.0 ? color * (coverage / color.a) : vec4(0.0);
}
#endif
