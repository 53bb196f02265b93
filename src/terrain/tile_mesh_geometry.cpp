#include "terrain/tile_mesh_geometry.h"

namespace qlor::terrain {
namespace {

constexpr int kBottomBit = 1, kRightBit = 2, kTopBit = 4, kLeftBit = 8;

}  // namespace

TileMeshGeometry::TileMeshGeometry(int size) : mSize(size), mVertexMap((size + 1) * (size + 1), -1) {
    for (int borderFlags = 0; borderFlags < kSubmeshes; ++borderFlags) {
        std::vector<int>& triangles = mTriangleLists[borderFlags];
        for (int b = 1; b < mSize; b += 2) {
            for (int j = 0; mSize >= 2; j += 2) {
                AddFan(triangles, borderFlags, b, j);
                if (j + 3 >= mSize) break;
            }
        }
        mTileSubmeshOffset[borderFlags] = int(mElements.size());
        mTileSubmeshLength[borderFlags] = int(triangles.size());
        mElements.insert(mElements.end(), triangles.begin(), triangles.end());
    }
    const int count = int(mVertices.size());
    mTileComputeVertexCount = count == 0 ? 0 : ((count - 1) / numThreads) * numThreads + numThreads;
}

int TileMeshGeometry::GetVertex(int i, int k) {
    int& index = mVertexMap[i * (mSize + 1) + k];
    if (index < 0) {
        index = int(mVertices.size());
        // Each coordinate is d times an integer, so that a grid point always comes out the same.
        const float d = 1.0f / float(mSize);
        mVertices.emplace_back(d * float(i), d * float(k), 0);
    }
    return index;
}

/// The fan round (b, j + 1) over the four cells between columns b - 1 and b + 1 and rows j and j + 2: its sides in
/// the order bottom, right, top, left, each two triangles, or one where its edge is reduced.
void TileMeshGeometry::AddFan(std::vector<int>& triangles, int borderFlags, int b, int j) {
    const int corner00 = GetVertex(b - 1, j), corner10 = GetVertex(b + 1, j);
    const int corner11 = GetVertex(b + 1, j + 2), corner01 = GetVertex(b - 1, j + 2);
    const int bottom = GetVertex(b, j), right = GetVertex(b + 1, j + 1);
    const int top = GetVertex(b, j + 2), left = GetVertex(b - 1, j + 1);
    const int center = GetVertex(b, j + 1);

    const auto side = [&](bool reduced, int from, int middle, int to) {
        if (reduced) {
            triangles.insert(triangles.end(), {center, from, to});
        } else {
            triangles.insert(triangles.end(), {center, from, middle, center, middle, to});
        }
    };
    side((borderFlags & kBottomBit) && j == 0, corner00, bottom, corner10);
    side((borderFlags & kRightBit) && b + 1 == mSize, corner10, right, corner11);
    side((borderFlags & kTopBit) && j + 2 == mSize, corner11, top, corner01);
    side((borderFlags & kLeftBit) && b == 1, corner01, left, corner00);
}

std::vector<float4> TileMeshGeometry::PrototypeVertices() const {
    std::vector<float4> prototypes(mTileComputeVertexCount, float4(0));
    for (std::size_t k = 0; k < mVertices.size(); ++k) prototypes[k] = float4(mVertices[k], 1);
    return prototypes;
}

}  // namespace qlor::terrain
