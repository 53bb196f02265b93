/*
 * Builds the vertex and index data of a sphere, a flat disk or ring, and a flat rectangle. Each
 * builder fills positions, normals and uvs in step, one entry a vertex, and the index arithmetic
 * depends on the order in which those vertices were pushed. The flat shapes share one texture
 * mapping and two-sided quads, while the sphere gets a single winding.
 */
#include "displays/instrument_meshes.h"

#include <cmath>

namespace qlor {
namespace {

// Takes half sizes, so x = halfWidth gives u = 0, x = -halfWidth gives 1 and the centre 0.5.
// Neither half size may be 0.
float2 FlatUv(float x, float z, float halfWidth, float halfDepth) {
    return {0.5f - x / (2 * halfWidth), 0.5f - z / (2 * halfDepth)};
}

/// Both windings of each quad, so that the flat shapes are seen from either side whatever the material culls.
void AddDoubleSidedQuad(MeshData& data, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    data.indices.insert(data.indices.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
}

}  // namespace

// Rows of vertices run from the south pole up: 48 segments give 24 pitch steps of 7.5 degrees, so
// 25 rows of 49 vertices. With fewer than 2 segments `rings` would be 0 and the divisions by it
// meaningless.
MeshData MakeAttitudeBall(float radius, int segments) {
    MeshData data;
    const int rings = segments / 2;
    for (int ring = 0; ring <= rings; ++ring) {
        const float pitch = -90 + 180.0f * float(ring) / float(rings);
        // The last step repeats the first position with u = 1 instead of 0; sharing one vertex
        // would squeeze the whole texture backwards into the last column of quads.
        for (int step = 0; step <= segments; ++step) {
            const float heading = 360.0f * float(step) / float(segments);
            const float c = std::cos(pitch * kDegToRad);
            const float3 direction{-std::cos(heading * kDegToRad) * c, std::sin(pitch * kDegToRad),
                                   -std::sin(heading * kDegToRad) * c};
            data.positions.push_back(direction * radius);
            data.normals.push_back(direction);
            data.uvs.push_back({heading / 360, float(ring) / float(rings)});
        }
    }
    const auto at = [&](int ring, int step) { return uint32_t(ring * (segments + 1) + step); };
    for (int ring = 0; ring < rings; ++ring) {
        for (int step = 0; step < segments; ++step) {
            const uint32_t a = at(ring, step), b = at(ring, step + 1), c = at(ring + 1, step + 1),
                           d = at(ring + 1, step);
            // Outward: the corners run clockwise seen from outside.
            const float3 normal =
                glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
            // The sum of two opposite corners points from the centre out through the quad, so the
            // sign tells which way the order a, b, c faces.
            const bool outward = glm::dot(normal, data.positions[a] + data.positions[c]) >= 0;
            if (outward)
                data.indices.insert(data.indices.end(), {a, b, c, a, c, d});
            else
                data.indices.insert(data.indices.end(), {a, c, b, a, d, c});
        }
    }
    return data;
}

// Vertices come in pairs, inner then outer, so pair `step` starts at 2·step and the next pair's
// outer vertex is first + 3. With an inner radius of 0 the inner vertices coincide at the centre.
MeshData MakeFlatDisk(float radius, float innerRadius, int segments) {
    MeshData data;
    for (int step = 0; step <= segments; ++step) {
        const float angle = 2 * kPi * float(step) / float(segments);
        for (const float r : {innerRadius, radius}) {
            const float x = r * std::cos(angle), z = r * std::sin(angle);
            data.positions.push_back({x, 0, z});
            data.normals.push_back(kUp);
            // Both circles are scaled by the outer radius, so a ring shows the texture with its
            // middle cut out: for radii 0.5 and 1, the inner edge at x = 0.5 has u = 0.25.
            data.uvs.push_back(FlatUv(x, z, radius, radius));
        }
    }
    for (int step = 0; step < segments; ++step) {
        const auto first = uint32_t(2 * step);
        AddDoubleSidedQuad(data, first, first + 1, first + 3, first + 2);
    }
    return data;
}

MeshData MakeFlatRectangle(float halfWidth, float halfDepth, float y) {
    MeshData data;
    // The corners go round the edge in order; any crossing order would fold the quad over itself.
    for (const auto& [x, z] : {std::pair{-halfWidth, -halfDepth},
                               {halfWidth, -halfDepth},
                               {halfWidth, halfDepth},
                               {-halfWidth, halfDepth}}) {
        data.positions.push_back({x, y, z});
        data.normals.push_back(kUp);
        data.uvs.push_back(FlatUv(x, z, halfWidth, halfDepth));
    }
    AddDoubleSidedQuad(data, 0, 1, 2, 3);
    return data;
}

}  // namespace qlor
