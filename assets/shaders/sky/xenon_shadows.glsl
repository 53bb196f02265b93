// The vehicle's shadows in the two floodlights, for the ground.
#pragma keywords ENABLE_XENON_SHADOW0 ENABLE_XENON_SHADOW1
#include "sky/shadow.glsl"

uniform sampler2DShadow _XenonShadow0;
uniform sampler2DShadow _XenonShadow1;
uniform mat4 _WorldToXenonShadowMatrix[2];

// For the left floodlight in x and the right one in y, as seen in the landing direction: 1 where its light arrives.
vec2 XenonShadows(vec3 position) {
    vec2 lit = vec2(1.0);
#ifdef ENABLE_XENON_SHADOW0
    lit.x = ShadowAt(_XenonShadow0, _WorldToXenonShadowMatrix[0], position);
#endif
#ifdef ENABLE_XENON_SHADOW1
    lit.y = ShadowAt(_XenonShadow1, _WorldToXenonShadowMatrix[1], position);
#endif
    return lit;
}
