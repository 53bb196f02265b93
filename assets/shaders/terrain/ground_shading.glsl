// The light and the haze of the ground, shared by the terrain materials. Scene axes; linear light.

uniform vec4 _SunDirection;  // Toward the sun, scene axes.
uniform vec4 _MoonLight;     // Toward the moon, scene axes; w the lit part of its disc.
uniform vec4 _EyePosition;   // Eye on the unit-radius sphere scaled to the equator, metres.
uniform float _EyeRadius;    // Its length.

const float kHazeScaleHeight = 8000.0;       // Metres.
const float kHazeSeaLevelExtinction = 2.5e-5; // Per metre: some 40 km of visibility at sea level.
const vec3 kHazeColor = vec3(0.45, 0.62, 0.92);
// A full moon high in the sky, as it seems to an eye used to the dark; and the starlight of a moonless night.
const vec3 kMoonlight = vec3(0.05, 0.06, 0.085);
const vec3 kStarlight = vec3(0.004, 0.005, 0.007);

// The optical depth of the air between the eye at `eyeHeight` and a point at `height`, `distance` metres apart, for
// an exponential atmosphere along a straight ray.
float HazeDepth(float eyeHeight, float height, float distance) {
    float x = (eyeHeight - height) / kHazeScaleHeight;
    float density = exp(-max(min(eyeHeight, height), 0.0) / kHazeScaleHeight);
    float mean = abs(x) < 1e-3 ? 1.0 : (1.0 - exp(-abs(x))) / abs(x);
    return kHazeSeaLevelExtinction * distance * density * mean;
}

// The daylight that reaches ground whose normal is `normal` and whose vertical is `up`: a soft terminator.
vec3 GroundLight(vec3 normal, vec3 up) {
    float sunHeight = dot(up, _SunDirection.xyz);
    float day = smoothstep(-0.1, 0.15, sunHeight);
    vec3 sunColor = mix(vec3(1.0, 0.45, 0.2), vec3(1.0, 0.97, 0.92), smoothstep(0.0, 0.35, sunHeight));
    float direct = max(0.0, dot(normal, _SunDirection.xyz)) * smoothstep(-0.05, 0.05, sunHeight);
    float moonHeight = dot(up, _MoonLight.xyz);
    vec3 moon = kMoonlight * _MoonLight.w * max(0.0, dot(normal, _MoonLight.xyz)) * smoothstep(-0.05, 0.1, moonHeight);
    return sunColor * direct * 1.1 + vec3(0.25, 0.3, 0.4) * day + moon + kStarlight;
}

vec3 ApplyHaze(vec3 color, vec3 up, float transmittance) {
    float day = smoothstep(-0.15, 0.2, dot(up, _SunDirection.xyz));
    return color * transmittance + kHazeColor * day * (1.0 - transmittance);
}
