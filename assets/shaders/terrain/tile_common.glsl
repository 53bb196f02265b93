// What every terrain shader knows of the planet and of a tile's textures.

uniform vec4 _Geoid;  // (a, b, a, 1), metres.

// The texture coordinate of face coordinates `face` (-1 to 1) in a texture that `offsetScale` places over the tile.
vec2 TileTextureCoordinate(vec2 face, vec4 offsetScale) { return (face * 0.5 + 0.5 + offsetScale.xy) * offsetScale.zw; }
