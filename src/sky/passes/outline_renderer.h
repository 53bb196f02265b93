#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/math.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace qlor {

struct OutlineRendererSettings {
    std::shared_ptr<Material> fillMaterial = {};     ///< Draws the mesh's own triangles.
    std::shared_ptr<Material> outlineMaterial = {};  ///< Draws one line per edge and decides which show.
};

/// At creation gives every `MeshRenderer` on its object and its shown descendants the edge mesh of its mesh (see
/// `BuildEdgeMesh`) and the materials [`fillMaterial`, `outlineMaterial`]. Each source mesh is converted once per
/// engine, and an edge mesh is never converted again.
class OutlineRenderer : public Component, public OutlineRendererSettings {
public:
    using Setup = OutlineRendererSettings;

    explicit OutlineRenderer(Setup setup = {}) : OutlineRendererSettings(std::move(setup)) {}

    /// The key of a directed edge: from corner `vertexA` to corner `vertexB` of a triangle as it winds.
    struct Edge {
        uint32_t vertexA = 0;
        uint32_t vertexB = 0;

        bool operator==(const Edge&) const = default;
        struct Hash {
            size_t operator()(const Edge& edge) const { return edge.vertexA | (size_t(edge.vertexB) << 16); }
        };
    };

    /// The unit normals of the two faces that meet at an edge, in mesh axes. `normalB` is zero for an edge with one
    /// face.
    struct EdgeNormals {
        float3 normalA{0};
        float3 normalB{0};
    };

    /// A mesh of the source's vertices, then two more per edge in the order the edges were first met. Sub-mesh 0 is
    /// the source's triangles and sub-mesh 1 a line per edge. An edge's two vertices carry `normalA` as their normal
    /// and (`normalB`, 0) as their tangent; the source vertices keep their normals and have zero tangents. Edges are
    /// told apart by vertex index, so a mesh whose faces have corners of their own has edges with one face only.
    /// Recalculates the source's normals in place. A face met on an edge that already has two logs the error "Non
    /// manifold" and becomes the edge's second face; one that runs along a known edge in the same direction logs it
    /// and leaves the edge as it was.
    static std::shared_ptr<Mesh> BuildEdgeMesh(Mesh& mesh);

private:
    void OnCreate() override;
};

/// At creation switches off every `MeshRenderer` on its object and its shown descendants and puts an
/// `OutlineRenderer` without materials on each of their objects, so that they stay hidden.
class ReplaceWithOutline : public Component {
private:
    void OnCreate() override;
};

}  // namespace qlor
