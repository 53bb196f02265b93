// What every terrain shader knows of the planet and of a tile's textures.

uniform vec4 _Geoid;  // (a, b, a, 1), metres.

// The texture coordinate of face coordinates `face` (-1 to 1) in a texture that `offsetScale` places over the tile.
vec2 TileTextureCoordinate(vec2 face, vec4 offsetScale) { return (face * 0.5 + 0.5 + offsetScale.xy) * offsetScale.zw; }

// The same on the flat world, for grid point `grid` of the tile (x along the columns, y down the rows, 0 to 1), in a
// texture that `offsetScale` places relative to the tile; v = 1 at the tile's top edge, as on the curved world.
vec2 FlatTileTextureCoordinate(vec2 grid, vec4 offsetScale) {
    vec2 fromTop = offsetScale.xy + grid * offsetScale.zw;
    return vec2(fromTop.x, 1.0 - fromTop.y);
}
