// Darkens the sample scene's picture toward its edges, to black beyond three quarters of the way to a corner.
#include "engine/full_screen.glsl"

uniform sampler2D _MainTex;

#ifdef FRAGMENT
void main() { outColor = texture(_MainTex, vUv) * (1.0 - smoothstep(0.4, 0.75, length(vUv - 0.5))); }
#endif
