// What the renderer gives every shader that draws. Positions are in the scene's left-handed frame, in metres, and
// colours in linear light. Declare the keyword SOFTWARE_RENDERING to learn whether the processor draws the pixels.

uniform mat4 _Model;          // Mesh to scene.
uniform mat4 _View;           // Scene to camera space: x right, y up, looking along -z.
uniform mat4 _Projection;     // Camera to clip space. Do not rely on which way its depth runs.
uniform mat4 _ViewProjection;
uniform vec3 _CameraPosition; // Of the eye being drawn.
uniform vec4 _ViewportSize;   // Width and height in pixels, and their reciprocals.
uniform float _FarClipDepth;

#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aExtra;
#endif

#ifdef FRAGMENT
#define VARYING in

layout(location = 0) out vec4 outColor;
#endif

vec3 ModelToScene(vec3 position) { return (_Model * vec4(position, 1.0)).xyz; }

// Right under a scale that differs by axis, and for a mirrored mesh.
vec3 ModelToSceneNormal(vec3 normal) {
    mat3 m = mat3(_Model);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return normalize(cofactors * normal) * sign(dot(m[0], cofactors[0]));
}

vec4 SceneToClip(vec3 position) { return _ViewProjection * vec4(position, 1.0); }

// For what is infinitely far away in a direction, such as the sky: it lies on the far plane, behind everything else.
vec4 DirectionToClip(vec3 direction) {
    vec4 clip = _ViewProjection * vec4(direction, 0.0);
    clip.z = _FarClipDepth * clip.w;
    return clip;
}

vec3 CameraRight() { return vec3(_View[0].x, _View[1].x, _View[2].x); }
vec3 CameraUp() { return vec3(_View[0].y, _View[1].y, _View[2].y); }
vec3 CameraForward() { return -vec3(_View[0].z, _View[1].z, _View[2].z); }
