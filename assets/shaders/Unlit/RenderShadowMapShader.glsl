// Draws a shadow's casters: only their depth is kept.
#include "engine/common.glsl"

#ifdef VERTEX
void main() { gl_Position = SceneToClip(ModelToScene(aPosition)); }
#endif

#ifdef FRAGMENT
void main() { outColor = vec4(0.0); }
#endif
