// Multiplied over each eye's picture. The level is squared so that it darkens about evenly to the eye.
#include "engine/full_screen.glsl"

uniform float _PostprocessingOpacity;

#ifdef FRAGMENT
void main() { outColor = vec4(vec3(_PostprocessingOpacity * _PostprocessingOpacity), 1.0); }
#endif
