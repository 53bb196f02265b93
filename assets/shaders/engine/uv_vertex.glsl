// The vertex stage of a surface that needs nothing but its texture coordinates, passed on as vUv.
VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = SceneToClip(ModelToScene(aPosition));
}
#endif
