// The vertex stage of a full-screen pass: one triangle that covers the viewport. vUv is (0, 0) at the bottom left.
#include "engine/common.glsl"

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = vec2(gl_VertexID & 2, (gl_VertexID & 1) * 2);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.5, 1.0);
}
#endif
