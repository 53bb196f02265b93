// An image effect: takes the picture toward its own brightness in _Color, by _Amount from 0 (unchanged) to 1.
#include "engine/full_screen.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Amount;

#ifdef FRAGMENT
void main() {
    vec4 picture = texture(_MainTex, vUv);
    float brightness = dot(picture.rgb, vec3(0.2126, 0.7152, 0.0722));
    outColor = vec4(mix(picture.rgb, brightness * _Color.rgb, _Amount), picture.a);
}
#endif
