#pragma once

#include <array>
#include <vector>

#include "engine/math/math.h"

namespace qlor::terrain {

/// The grid with which every tile is drawn: (size + 1)² vertices over the unit square, in fans of four cells, with 16
/// triangle lists, one for each set of edges that border a coarser tile. On such an edge every second vertex is left
/// out, so that the edge runs straight between the coarser tile's own vertices and the two meet without cracks.
///
/// Grid coordinates: x runs along the tile's columns from its left edge (0) to its right edge (1), y along its rows
/// from its top edge (0) to its bottom edge (1). Border bit 0 is the edge y = 0 (the tile's top edge, direction 0),
/// bit 1 x = 1 (right), bit 2 y = 1 (bottom), bit 3 x = 0 (left), as in `TileRenderData::borderFlags`.
///
/// Pure geometry, built once per size; the drawing layer uploads it as one mesh of 16 submeshes and, for the compute
/// path, as a prototype buffer and an element buffer.
class TileMeshGeometry {
public:
    static constexpr int kSubmeshes = 16;
    /// Threads of a group of the tile vertex kernel; the prototype buffer is padded to a multiple of it.
    static constexpr int numThreads = 81;

    /// `size` cells per side; below 2 there are no fans.
    explicit TileMeshGeometry(int size);

    int size() const { return mSize; }
    /// Positions (x, y, 0), numbered in the order submesh 0's fans first use them.
    const std::vector<float3>& vertices() const { return mVertices; }
    /// The triangle list of the submesh whose reduced edges are the set bits of `borderFlags`.
    const std::vector<int>& submesh(int borderFlags) const { return mTriangleLists[borderFlags]; }
    /// All 16 lists, one after the other, with where each starts and how long it is.
    const std::vector<int>& elements() const { return mElements; }
    int submeshOffset(int borderFlags) const { return mTileSubmeshOffset[borderFlags]; }
    int submeshLength(int borderFlags) const { return mTileSubmeshLength[borderFlags]; }
    /// The vertex count rounded up to a multiple of `numThreads`: the length of the prototype buffer.
    int computeVertexCount() const { return mTileComputeVertexCount; }
    /// (x, y, z, 1) of each vertex, then (0, 0, 0, 0) up to `computeVertexCount()`.
    std::vector<float4> PrototypeVertices() const;

    /// The index of grid point (i, k), i along x and k along y, or -1 when no fan uses it.
    int VertexAt(int i, int k) const { return mVertexMap[i * (mSize + 1) + k]; }

private:
    int GetVertex(int i, int k);
    void AddFan(std::vector<int>& triangles, int borderFlags, int b, int j);

    int mSize;
    std::vector<int> mVertexMap;
    std::vector<float3> mVertices;
    std::array<std::vector<int>, kSubmeshes> mTriangleLists;
    std::vector<int> mElements;
    std::array<int, kSubmeshes> mTileSubmeshOffset{};
    std::array<int, kSubmeshes> mTileSubmeshLength{};
    int mTileComputeVertexCount = 0;
};

}  // namespace qlor::terrain
