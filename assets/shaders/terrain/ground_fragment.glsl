// The fragment stage of the curved terrain materials: the colour texture lit by the sun, then hazed.
#ifdef FRAGMENT
uniform sampler2D _Color;
uniform vec4 _ColorOffsetScale;

in vec2 vFace;
in vec3 vNormal;  // Scene axes.
in vec3 vUp;      // Scene axes.
in float vTransmittance;

void main() {
    vec3 albedo = texture(_Color, TileTextureCoordinate(vFace, _ColorOffsetScale)).rgb;
    vec3 color = albedo * GroundLight(normalize(vNormal), normalize(vUp));
    outColor = vec4(ApplyHaze(color, normalize(vUp), vTransmittance), 1.0);
}
#endif
