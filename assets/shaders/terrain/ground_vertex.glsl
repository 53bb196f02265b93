// The vertex stage's part of the terrain materials: what the ground's fragment stage reads of a placed ground point.
// Needs "terrain/ground_shading.glsl" before it.

#ifdef VERTEX
out vec2 vFace;
out vec3 vNormal;
out vec3 vUp;
out vec3 vTransmittance;
out vec3 vInscatter;
out vec4 vGround;
out vec3 vSkylight;
out vec3 vFixedUp;
out vec3 vScene;

// A ground point at `scene` with face coordinates `face` (on the flat world, the tile's grid point), and its normal and
// vertical in the planet-fixed axes, which `toScene` turns into the scene's.
void EmitGroundVertex(vec3 scene, vec2 face, vec3 fixedNormal, vec3 fixedUp, mat3 toScene) {
    vFace = face;
    vNormal = toScene * fixedNormal;
    vUp = toScene * fixedUp;
    AirView air = AirInFrontOf(scene, normalize(vUp));
    vTransmittance = air.transmittance;
    vInscatter = air.inscatter;
    vGround = vec4(air.ground, length(air.ground));
    vSkylight = air.skylight;
    vFixedUp = fixedUp;
    vScene = scene;
    gl_Position = SceneToClip(scene);
}
#endif
