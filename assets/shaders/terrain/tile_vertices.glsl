// The compute path's kernel: places every vertex of one listed tile once, when the tile is listed. One thread per
// vertex of the tile mesh; the padding threads past its vertex count find a zero prototype and write nothing.
#ifdef COMPUTE
#include "terrain/tile.glsl"

layout(local_size_x = 81) in;

// A vertex of the grid: (x, y, 0, 1), x along the columns and y down the rows, 0 to 1.
layout(std430, binding = 0) readonly buffer _PrototypeVertices { vec4 prototypes[]; };

// 48 bytes, read by the compute-path material: position (metres from the list's origin) and elevation; the ground's
// normal and the ellipsoid's vertical z; face coordinates and the vertical's x and y.
struct TileVertex {
    vec4 positionElevation;
    vec4 normalUpZ;
    vec4 faceUp;
};
layout(std430, binding = 1) writeonly buffer _VertexBuffer { TileVertex tileVertices[]; };

uniform float _GridStep;  // The tile fraction between neighbouring grid points.

void main() {
    uint index = gl_GlobalInvocationID.x;
    if (index >= uint(prototypes.length()) || index >= uint(tileVertices.length())) return;
    vec4 prototype = prototypes[index];
    if (prototype.w == 0.0) return;
    GroundPoint p = PlaceGroundPoint(prototype.xy);
    vec3 normal = GroundNormal(prototype.xy, p, _GridStep);
    tileVertices[index].positionElevation = vec4(p.position, p.elevation);
    tileVertices[index].normalUpZ = vec4(normal, p.up.z);
    tileVertices[index].faceUp = vec4(p.face, p.up.x, p.up.y);
}
#endif
