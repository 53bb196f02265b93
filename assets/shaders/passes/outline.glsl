// The lines of an edge mesh. Each line carries the normals of its edge's two faces: the first as aNormal, the second
// as aTangent.xyz, which is zero at a border. A line shows at a silhouette (one face toward the eye, one away), at a
// crease sharper than _CreaseAngle between faces of which one is seen, and at a border; the rest are moved out of view.
#include "engine/common.glsl"

uniform vec4 _Color;         // Of the lines.
uniform float _CreaseAngle;  // Degrees between the faces' normals; 20 if unset.

#ifdef VERTEX
void main() {
    vec3 position = ModelToScene(aPosition);
    // An orthographic projection has w = 1 everywhere: the eye looks the same way from every point.
    bool orthographic = _Projection[3][3] > 0.5;
    vec3 toEye = orthographic ? -CameraForward() : normalize(_CameraPosition - position);

    vec3 a = ModelToSceneNormal(aNormal);
    bool border = dot(aTangent.xyz, aTangent.xyz) == 0.0;
    bool shown = border;
    if (!border) {
        vec3 b = ModelToSceneNormal(aTangent.xyz);
        bool frontA = dot(a, toEye) > 0.0;
        bool frontB = dot(b, toEye) > 0.0;
        float creaseAngle = _CreaseAngle > 0.0 ? _CreaseAngle : 20.0;
        bool crease = dot(a, b) < cos(radians(creaseAngle)) && (frontA || frontB);
        shown = frontA != frontB || crease;
    }
    if (!shown) {
        gl_Position = vec4(2.0, 2.0, 0.0, 1.0);  // Both ends beyond the right edge: nothing is drawn.
        return;
    }
    // A little toward the eye, so that the faces the line borders do not hide it.
    position += toEye * (0.01 * length(_CameraPosition - position));
    gl_Position = SceneToClip(position);
}
#endif

#ifdef FRAGMENT
void main() { outColor = _Color; }
#endif
