// The light of the sky on a surface, to be multiplied by its colour.

uniform vec4 _AmbientColors[6];            // From the scene's +x, -x, +y, -y, +z and -z.
uniform vec4 _DirectionalAmbientColors[4]; // From the vehicle's right, left, top and front.

// Starlight and airglow, far brighter than they are, as they seem to an eye that is used to the dark.
const vec3 kNightSkyLight = vec3(0.010, 0.013, 0.022);

vec3 SkyLight(vec3 normal) {
    vec3 plus = max(normal, 0.0), minus = min(normal, 0.0);
    plus *= plus;
    minus *= minus;
    return plus.x * _AmbientColors[0].rgb + minus.x * _AmbientColors[1].rgb + plus.y * _AmbientColors[2].rgb +
           minus.y * _AmbientColors[3].rgb + plus.z * _AmbientColors[4].rgb + minus.z * _AmbientColors[5].rgb +
           kNightSkyLight * (0.7 + 0.3 * normal.y);
}

// Through the flight deck's windows. `normal` is in the vehicle's axes; what faces the floor or the rear gets none.
vec3 WindowLight(vec3 normal) {
    vec3 plus = max(normal, 0.0);
    plus *= plus;
    float left = min(normal.x, 0.0);
    return plus.x * _DirectionalAmbientColors[0].rgb + left * left * _DirectionalAmbientColors[1].rgb +
           plus.y * _DirectionalAmbientColors[2].rgb + plus.z * _DirectionalAmbientColors[3].rgb;
}
