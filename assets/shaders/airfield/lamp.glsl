// A lamp drawn as a quad of four coincident vertices that grows toward the camera to `minimumPixels` in radius, or to
// the lamp's own `radius` in metres when that is larger: a point of light that keeps its size however far the eye.
#include "engine/common.glsl"

#ifdef VERTEX
// The clip position of the quad's corner `corner` (each coordinate -1 or 1) of a lamp whose middle lies at `clip`.
vec4 LampCornerAt(vec4 clip, vec2 corner, float radius, float minimumPixels) {
    float lampPixels = radius * abs(_Projection[1][1]) * 0.5 * _ViewportSize.y / max(clip.w, 1e-3);
    float pixels = max(minimumPixels, lampPixels);
    clip.xy += corner * pixels * 2.0 * _ViewportSize.zw * clip.w;
    return clip;
}

// The same for a lamp at `scene`.
vec4 LampCorner(vec3 scene, vec2 corner, float radius, float minimumPixels) {
    return LampCornerAt(SceneToClip(scene), corner, radius, minimumPixels);
}
#endif
