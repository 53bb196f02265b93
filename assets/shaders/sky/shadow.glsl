// Reads the maps of shadow cameras. `toMap` is the camera's shadow matrix; the results are 1 in the light, 0 in shadow.
#pragma keywords SOFTWARE_RENDERING

// A shadow reaches beyond its camera's far plane, so what lies further is tested just inside it.
const float kLastShadowDepth = 0.9995;

// For a surface that casts no shadow itself, such as the ground.
float ShadowAt(sampler2DShadow map, mat4 toMap, vec3 position) {
    vec3 p = (toMap * vec4(position, 1.0)).xyz;
    p.z = min(p.z, kLastShadowDepth);
#ifdef SOFTWARE_RENDERING
    return textureLod(map, p, 0.0);
#else
    vec3 reach = vec3(0.6, -0.6, 0.0) / float(textureSize(map, 0).x);
    return 0.25 * (textureLod(map, p + reach.xxz, 0.0) + textureLod(map, p + reach.xyz, 0.0) +
                   textureLod(map, p + reach.yxz, 0.0) + textureLod(map, p + reach.yyz, 0.0));
#endif
}

// For a caster: it is tested a few texels off its surface, where it cannot shade itself.
float ShadowOnCaster(sampler2DShadow map, mat4 toMap, vec3 position, vec3 normal) {
    float texelsPerMetre = length(vec3(toMap[0].x, toMap[1].x, toMap[2].x)) * float(textureSize(map, 0).x);
    return ShadowAt(map, toMap, position + normal * (2.5 / texelsPerMetre));
}
