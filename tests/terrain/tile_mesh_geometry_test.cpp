/*
 * Checks the triangle grid that tiles are drawn with, in its sixteen variants, one for each
 * combination of edges that lie beside coarser tiles. The counts come first, then the numbering of
 * the vertices. The last test goes through the triangles themselves, adding up their areas and
 * noting the vertices they use.
 */
#include "terrain/tile_mesh_geometry.h"

#include <algorithm>
#include <bit>

#include "support/expect.h"

namespace qlor::terrain {
namespace {

/// Twice the signed area of a triangle of the grid, positive when it turns from +x to +y.
float DoubleArea(const TileMeshGeometry& mesh, const int* corners) {
    // Only x and y count. The corners (0, 0), (2, 0) and (2, 2) of a 16-wide grid give 0.125 *
    // 0.125 = 0.015625, a positive turn.
    const float3 a = mesh.vertices()[corners[0]], b = mesh.vertices()[corners[1]], c = mesh.vertices()[corners[2]];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(TileMesh, CountsItsVerticesAndIndices) {
    // Size 16 has 17 * 17 = 289 vertices, padded to 324, a multiple of 81, for the compute path.
    // Its full submesh has 16 * 16 * 2 triangles, or 1536 indices. A reduced edge loses 8
    // triangles, 24 indices. The sixteen flag values have 32 bits set between them, so all
    // submeshes together take 16 * 1536 - 32 * 24 = 23808.
    const struct {
        int size, vertices, computeVertices, fullIndices, removedPerBit, allIndices;
    } cases[] = {{16, 289, 324, 1536, 24, 23808}, {8, 81, 81, 384, 12, 5760}, {2, 9, 81, 24, 3, 288}};
    for (const auto& c : cases) {
        const TileMeshGeometry mesh(c.size);
        EXPECT_EQ(int(mesh.vertices().size()), c.vertices) << c.size;
        EXPECT_EQ(mesh.computeVertexCount(), c.computeVertices) << c.size;
        EXPECT_EQ(int(mesh.elements().size()), c.allIndices) << c.size;
        for (int flags = 0; flags < TileMeshGeometry::kSubmeshes; ++flags) {
            const int bits = std::popcount(unsigned(flags));
            EXPECT_EQ(mesh.submeshLength(flags), c.fullIndices - bits * c.removedPerBit) << c.size << " " << flags;
            EXPECT_EQ(int(mesh.submesh(flags).size()), mesh.submeshLength(flags));
            EXPECT_TRUE(std::equal(mesh.submesh(flags).begin(), mesh.submesh(flags).end(),
                                   mesh.elements().begin() + mesh.submeshOffset(flags)));
        }
        const auto prototypes = mesh.PrototypeVertices();
        ASSERT_EQ(int(prototypes.size()), c.computeVertices);
        // Real vertices carry w = 1 and the padding after them is all zero, so w tells the two
        // apart.
        EXPECT_EQ(prototypes[c.vertices - 1], float4(mesh.vertices().back(), 1));
        if (c.computeVertices > c.vertices) {
            EXPECT_EQ(prototypes[c.vertices], float4(0));
        }
    }
    // The grid is built from fans over blocks of two by two cells, so a size of 1 has no room for
    // a triangle.
    EXPECT_TRUE(TileMeshGeometry(1).elements().empty());
}

TEST(TileMesh, NumbersItsVerticesInTheOrderOfTheFirstFans) {
    const TileMeshGeometry mesh(16);
    // A fan numbers its four corners, then its four edge midpoints, then its centre. The second
    // fan lies at the next y and reuses vertices 3, 2 and 6 on the shared line, so its first new
    // vertex, (2, 4), gets number 9.
    const int2 first[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1},
                          {1, 2}, {0, 1}, {1, 1}, {2, 4}, {0, 4}, {2, 3}};
    for (int index = 0; index < 12; ++index) {
        EXPECT_EQ(mesh.VertexAt(first[index].x, first[index].y), index);
        EXPECT_EQ(mesh.vertices()[index], float3(float2(first[index]) / 16.0f, 0)) << index;
    }
    EXPECT_EQ(mesh.vertices()[mesh.VertexAt(16, 16)], float3(1, 1, 0));
}

TEST(TileMesh, EverySubmeshCoversTheTileOnceAndDropsOnlyItsReducedEdges) {
    for (const int size : {8, 16}) {
        const TileMeshGeometry mesh(size);
        for (int flags = 0; flags < TileMeshGeometry::kSubmeshes; ++flags) {
            const auto& triangles = mesh.submesh(flags);
            double area = 0;
            std::vector<bool> used(mesh.vertices().size());
            for (std::size_t t = 0; t < triangles.size(); t += 3) {
                const float twice = DoubleArea(mesh, &triangles[t]);
                // With every triangle turning the same way, none can cancel another's area, so a
                // sum of 1 means the unit square is covered without overlap.
                EXPECT_GT(twice, 0) << size << " " << flags << " " << t;
                area += twice / 2;
                for (int k = 0; k < 3; ++k) used[triangles[t + k]] = true;
            }
            EXPECT_NEAR(area, 1, 1e-6) << size << " " << flags;
            // On a reduced edge the odd vertices are left out; every other vertex is used.
            for (int i = 0; i <= size; ++i) {
                for (int k = 0; k <= size; ++k) {
                    const bool odd = (i + k) % 2 == 1;
                    // Bits 1, 2, 4 and 8 stand for the edges at y = 0, x = size, y = size and x =
                    // 0. Corners have an even sum and stay in use whatever the flags; flag 1 at
                    // size 16 drops (1, 0), (3, 0) and on to (15, 0).
                    const bool dropped = odd && (((flags & 1) && k == 0) || ((flags & 2) && i == size) ||
                                                 ((flags & 4) && k == size) || ((flags & 8) && i == 0));
                    EXPECT_EQ(used[mesh.VertexAt(i, k)], !dropped) << size << " " << flags << " " << i << "," << k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qlor::terrain
