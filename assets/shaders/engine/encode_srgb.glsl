// Copies a picture to a framebuffer that does not apply the sRGB curve by itself.
#include "engine/full_screen.glsl"

uniform sampler2D _MainTex;

#ifdef FRAGMENT
void main() {
    vec3 light = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb;
    vec3 curved = 1.055 * pow(light, vec3(1.0 / 2.4)) - 0.055;
    outColor = vec4(mix(curved, light * 12.92, lessThan(light, vec3(0.0031308))), 1.0);
}
#endif
