// Fills a render texture from _BottomColor at its bottom row to _Color at its top.
#include "engine/full_screen.glsl"

uniform vec4 _Color;
uniform vec4 _BottomColor;

#ifdef FRAGMENT
void main() { outColor = mix(_BottomColor, _Color, vUv.y); }
#endif
