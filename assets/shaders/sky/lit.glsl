// The lights of a light group, with their shadows, for the fragment shader of a material in that group:
//
//     DirectLight direct = GatherLights(position, normal, roughness);
//     outColor.rgb = albedo * (direct.diffuse + SkyLight(normal)) + reflectance * direct.specular;
//
// Positions and normals are in the scene's frame. Full sunlight on a surface that faces it is a diffuse light of 1.
#include "engine/common.glsl"
#include "sky/ambient.glsl"
#include "sky/light_counts.glsl"
#include "sky/shadow.glsl"

#ifdef FRAGMENT
uniform vec4 _VDLightPosition[4];
uniform vec4 _VDLightDirection[4];
uniform vec4 _VDLightColor[4];
uniform vec4 _VDLightFalloff[4]; // The cosines of half the inner and of half the outer cone.
uniform mat4 _VDShadowMatrix[4];
uniform sampler2DShadow _VDShadowMap0;
uniform sampler2DShadow _VDShadowMap1;
uniform sampler2DShadow _VDShadowMap2;
uniform sampler2DShadow _VDShadowMap3;


struct DirectLight {
    vec3 diffuse;
    vec3 specular; // To be multiplied by the reflectance: about 0.04 for paint, and the colour for a metal.
};

void AddLight(inout DirectLight sum, int slot, sampler2DShadow map, vec3 position, vec3 normal, float shininess) {
    vec3 toLight = -_VDLightDirection[slot].xyz;
    vec3 light = _VDLightColor[slot].rgb;
    float shade = max(dot(normal, toLight), 0.0);
    if (slot < NUM_SPOTS) {
        // A spot's colour is its light at 1 m on its axis; it falls with the square of the distance, and is exposed as
        // the ground's floodlit pools are, so that it lights what it meets as it lights the ground under it.
        vec3 offset = _VDLightPosition[slot].xyz - position;
        float offAxis = dot(normalize(offset), toLight);
        toLight = normalize(offset);
        shade = max(dot(normal, toLight), 0.0);
        light = 1.0 - exp(-light * shade * smoothstep(_VDLightFalloff[slot].y, _VDLightFalloff[slot].x, offAxis) /
                          dot(offset, offset));
        shade = 1.0;
    }
    light *= shade * ShadowOnCaster(map, _VDShadowMatrix[slot], position, normal);

    vec3 halfway = normalize(toLight + normalize(_CameraPosition - position));
    sum.diffuse += light;
    sum.specular += light * (shininess + 8.0) / 8.0 * pow(max(dot(normal, halfway), 1e-4), shininess);
}

DirectLight GatherLights(vec3 position, vec3 normal, float roughness) {
    DirectLight sum = DirectLight(vec3(0.0), vec3(0.0));
    float shininess = exp2(10.0 - 9.0 * roughness);
#if NUM_LIGHTS > 0
    AddLight(sum, 0, _VDShadowMap0, position, normal, shininess);
#endif
#if NUM_LIGHTS > 1
    AddLight(sum, 1, _VDShadowMap1, position, normal, shininess);
#endif
#if NUM_LIGHTS > 2
    AddLight(sum, 2, _VDShadowMap2, position, normal, shininess);
#endif
#if NUM_LIGHTS > 3
    AddLight(sum, 3, _VDShadowMap3, position, normal, shininess);
#endif
    return sum;
}
#endif
