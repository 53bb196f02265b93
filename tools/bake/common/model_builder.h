#pragma once

// Building the meshes of a baked model by hand: vertices, triangles that face the way they are told, grids and bars,
// a run of triangles for each material, and root nodes that stand at their pivots.

#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/model/model.h"

namespace qlor::bake {

/// One node's mesh, with a run of triangles for each material that it uses.
class MeshBuilder {
public:
    uint32_t Vertex(float3 position, float2 uv = {0, 0}, float4 color = {1, 1, 1, 1});
    /// A triangle facing `outward`, whichever way its corners were given; a zero `outward` keeps their order.
    void Triangle(int material, uint32_t a, uint32_t b, uint32_t c, float3 outward);
    void Quad(int material, uint32_t a, uint32_t b, uint32_t c, uint32_t d, float3 outward);
    /// A grid of rows × columns vertices from `point(i, j)`, which returns a position and a texture coordinate;
    /// `outward(p)` tells which side each quad faces.
    template <class Point, class Outward>
    void Grid(int material, int rows, int columns, Point point, Outward outward) {
        std::vector<uint32_t> ids;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                const auto [position, uv] = point(i, j);
                ids.push_back(Vertex(position, uv));
            }
        }
        const auto id = [&](int i, int j) { return ids[size_t(i) * size_t(columns) + size_t(j)]; };
        for (int i = 0; i + 1 < rows; ++i) {
            for (int j = 0; j + 1 < columns; ++j) {
                const uint32_t a = id(i, j), b = id(i, j + 1), c = id(i + 1, j + 1), d = id(i + 1, j);
                const float3 centre =
                    0.25f * (mData.positions[a] + mData.positions[b] + mData.positions[c] + mData.positions[d]);
                Quad(material, a, b, c, d, outward(centre));
            }
        }
    }
    /// A square bar between two points, `half` across in its two other axes.
    void Bar(int material, float3 from, float3 to, float half, float4 color = {1, 1, 1, 1});

    MeshData& Data() { return mData; }
    int TriangleCount() const;
    /// Every triangle so far, whatever its material.
    std::vector<uint32_t> Triangles() const;
    /// The mesh with its runs, and the material of each run; normals are the faces' own where vertices are not shared.
    ModelMesh Finish();

private:
    MeshData mData;
    std::vector<std::vector<uint32_t>> mRuns;  ///< by material
};

/// A model of root nodes, each named after the object that it dresses and standing at that object's pivot.
class ModelAssembly {
public:
    explicit ModelAssembly(std::string name) { model.name = std::move(name); }

    /// Adds a root node at `pivot` whose mesh `build` makes in the model's axes; it is moved into the node's frame,
    /// unless `local` says that `build` already works there.
    template <class Build>
    void Part(std::string name, float3 pivot, Build build, bool local = false) {
        MeshBuilder builder;
        build(builder);
        Add(std::move(name), pivot, builder, local);
    }
    /// A node with no mesh, which marks a place and a turn.
    void Mark(std::string name, float3 position, quaternion rotation = kNoRotation);
    int Triangles() const { return mTriangles; }

    Model model;

private:
    void Add(std::string name, float3 pivot, MeshBuilder& builder, bool local);

    int mTriangles = 0;
};

}  // namespace qlor::bake
