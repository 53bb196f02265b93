// The faces of an edge mesh, in one colour that is a little darker where they turn from the eye, so that a flat face
// is even and the lines alone mark its corners.
#include "engine/common.glsl"

uniform vec4 _Color;

VARYING vec3 vPosition;

#ifdef VERTEX
void main() {
    vPosition = ModelToScene(aPosition);
    gl_Position = SceneToClip(vPosition);
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 normal = normalize(cross(dFdx(vPosition), dFdy(vPosition)));
    bool orthographic = _Projection[3][3] > 0.5;
    vec3 toEye = orthographic ? -CameraForward() : normalize(_CameraPosition - vPosition);
    outColor = vec4(_Color.rgb * (0.7 + 0.3 * abs(dot(normal, toEye))), _Color.a);
}
#endif
