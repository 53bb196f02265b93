// A compositor layer drawn as a mesh. Its texture and its tint are premultiplied. A shader of a layer's own includes
// this one after defining LAYER_OWN_FRAGMENT, and gives the fragment stage.
#include "engine/common.glsl"
#pragma keywords AT_INFINITY

uniform sampler2D _MainTex;
uniform vec4 _Color;

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
#ifdef AT_INFINITY
    gl_Position = DirectionToClip(mat3(_Model) * (aPosition + vec3(0.0, 0.0, 1.0)));
#else
    gl_Position = SceneToClip(ModelToScene(aPosition));
#endif
    // A layer is never tested for depth, so it is kept clear of the near and far planes too.
    gl_Position.z = 0.5 * gl_Position.w;
}
#endif

#if defined(FRAGMENT) && !defined(LAYER_OWN_FRAGMENT)
void main() { outColor = texture(_MainTex, vUv) * _Color; }
#endif
