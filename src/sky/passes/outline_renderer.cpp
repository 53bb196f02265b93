/*
 * Builds meshes in which every edge has two vertices of its own that carry the normals of the
 * adjoining faces, and puts them into the renderers below an object. BuildEdgeMesh gathers the
 * triangles, pairs their directed edges through Record, then appends vertices and lines in the
 * order the edges were met. Creation goes through a cache, so renderers that share a mesh also
 * share its edge mesh.
 */
#include "sky/passes/outline_renderer.h"

#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

/// Edge meshes by their source, so that a mesh shared by many renderers, or met again below another outline, is
/// converted once.
struct EdgeMeshes {
    // Weak on both sides, so the cache keeps neither mesh alive; an edge mesh that nobody holds
    // any more is built anew.
    struct Entry {
        std::weak_ptr<Mesh> source;
        std::weak_ptr<Mesh> edges;
    };
    std::unordered_map<const Mesh*, Entry> bySource;
    std::unordered_map<const Mesh*, std::weak_ptr<Mesh>> built;

    std::shared_ptr<Mesh> For(const std::shared_ptr<Mesh>& source) {
        // The keys are bare addresses, which a new mesh can take over from a dead one, so the
        // locked pointer must match as well.
        if (const auto made = built.find(source.get()); made != built.end() && made->second.lock() == source) {
            return source;
        }
        Entry& entry = bySource[source.get()];
        if (entry.source.lock() == source) {
            if (auto known = entry.edges.lock()) return known;
        }
        auto edges = OutlineRenderer::BuildEdgeMesh(*source);
        entry = {source, edges};
        built[edges.get()] = edges;
        return edges;
    }
};

// Gives zero for a zero vector, so a triangle with coinciding corners gets a zero normal and not
// NaN.
float3 SafeNormalize(const float3& v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : float3(0);
}

using Edges = std::unordered_map<OutlineRenderer::Edge, size_t, OutlineRenderer::Edge::Hash>;

/// Gives the face's normal to the directed edge `edge`, which the face runs along.
void Record(Edges& index, std::vector<OutlineRenderer::Edge>& order, std::vector<OutlineRenderer::EdgeNormals>& normals,
            OutlineRenderer::Edge edge, const float3& normal) {
    // Neighbours with the same winding run along their shared edge in opposite directions.
    // Triangles (0, 1, 2) and (2, 1, 3) share 1 to 2: the first records it, the second arrives
    // with 2 to 1 and fills `normalB`. Together they make five edges.
    const auto opposite = index.find({edge.vertexB, edge.vertexA});
    if (opposite != index.end()) {
        float3& second = normals[opposite->second].normalB;
        if (second != float3(0)) LogError("Non manifold");
        second = normal;
    } else if (index.contains(edge)) {
        LogError("Non manifold");
    } else {
        // The stored number is the place that the next two lines fill, so `order` and `normals`
        // must grow together.
        index.emplace(edge, order.size());
        order.push_back(edge);
        normals.push_back({normal, float3(0)});
    }
}

}  // namespace

std::shared_ptr<Mesh> OutlineRenderer::BuildEdgeMesh(Mesh& mesh) {
    mesh.Edit().RecalculateNormals();
    const MeshData& source = mesh.Data();
    const size_t vertexCount = source.positions.size();

    // All triangle parts merge into one list, and parts of other topologies are dropped.
    std::vector<uint32_t> triangles;
    for (int part = 0; part < source.SubMeshCount(); ++part) {
        const SubMesh subMesh = source.SubMeshAt(part);
        if (subMesh.topology != Topology::Triangles) continue;
        const auto first = source.indices.begin() + subMesh.firstIndex;
        triangles.insert(triangles.end(), first, first + subMesh.indexCount);
    }

    Edges index;
    std::vector<Edge> order;
    std::vector<EdgeNormals> normals;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        const float3 p0 = source.positions[i0], p1 = source.positions[i1], p2 = source.positions[i2];
        const float3 normal = SafeNormalize(cross(SafeNormalize(p1 - p0), SafeNormalize(p2 - p0)));
        Record(index, order, normals, {i0, i1}, normal);
        Record(index, order, normals, {i1, i2}, normal);
        Record(index, order, normals, {i2, i0}, normal);
    }

    MeshData edges;
    edges.positions = source.positions;
    edges.normals = source.normals;
    edges.uvs = source.uvs;
    // Padding gives each source vertex a UV even if the source has none, so the lookup by corner
    // below stays in range.
    edges.uvs.resize(vertexCount, float2(0));
    edges.tangents.assign(vertexCount, float4(0));
    std::vector<uint32_t> lines;
    for (size_t k = 0; k < order.size(); ++k) {
        for (const uint32_t corner : {order[k].vertexA, order[k].vertexB}) {
            // The index is read before the push, so it names the vertex about to be added. With 4
            // source vertices the first line joins 4 and 5.
            lines.push_back(uint32_t(edges.positions.size()));
            edges.positions.push_back(source.positions[corner]);
            edges.uvs.push_back(edges.uvs[corner]);
            edges.normals.push_back(normals[k].normalA);
            edges.tangents.emplace_back(normals[k].normalB, 0);
        }
    }
    // A blended shape moves an edge's ends with the corners they copy.
    for (const BlendShape& shape : source.blendShapes) {
        BlendShape& copy = edges.blendShapes.emplace_back(shape);
        for (const Edge& edge : order) {
            for (const uint32_t corner : {edge.vertexA, edge.vertexB}) {
                // Walks the edges as the vertex loop did, so each offset lands on the vertex
                // copied from its corner.
                copy.positionOffsets.push_back(shape.positionOffsets[corner]);
                if (!shape.normalOffsets.empty()) copy.normalOffsets.push_back(float3(0));
            }
        }
    }
    LogInfo("{0} {1}", edges.positions.size(), edges.uvs.size());

    edges.AddSubMesh(triangles);
    edges.AddSubMesh(lines, Topology::Lines);
    return std::make_shared<Mesh>(std::move(edges));
}

void OutlineRenderer::OnCreate() {
    EdgeMeshes& meshes = PerEngine<EdgeMeshes>();
    for (MeshRenderer* renderer : Object().FindAllInTree<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        renderer->mesh = meshes.For(renderer->mesh);
        // The order follows the sub-meshes: triangles first, lines second.
        renderer->materials = {fillMaterial, outlineMaterial};
    }
}

void ReplaceWithOutline::OnCreate() {
    for (MeshRenderer* renderer : Object().FindAllInTree<MeshRenderer>()) {
        renderer->SetEnabled(false);
        // Where renderers are nested, the inner ones are met again by each outline above them; the
        // cache then returns their edge meshes unchanged.
        renderer->Object().Add<OutlineRenderer>();
    }
}

}  // namespace qlor
