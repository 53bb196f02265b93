/*
 * Collects vertices and per-material triangle runs, then turns them into meshes hung on a model's
 * root nodes. Quads and bars all end in the triangle method, which settles the winding. The
 * assembly shifts a part's vertices to its pivot before finishing the builder, because finishing
 * moves the mesh data out.
 */
#include "bake/common/model_builder.h"

#include <cmath>

namespace qlor::bake {

uint32_t MeshBuilder::Vertex(float3 position, float2 uv, float4 color) {
    mData.positions.push_back(position);
    mData.uvs.push_back(uv);
    mData.colors.push_back(color);
    return uint32_t(mData.positions.size() - 1);
}

void MeshBuilder::Triangle(int material, uint32_t a, uint32_t b, uint32_t c, float3 outward) {
    const auto& p = mData.positions;
    // The cross product is the face normal for the given order; if it points against `outward`,
    // swapping two corners flips it.
    if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0) std::swap(b, c);
    if (size_t(material) >= mRuns.size()) mRuns.resize(size_t(material) + 1);
    mRuns[size_t(material)].insert(mRuns[size_t(material)].end(), {a, b, c});
}

// Corners must go round the rim, since the split runs along a to c.
void MeshBuilder::Quad(int material, uint32_t a, uint32_t b, uint32_t c, uint32_t d, float3 outward) {
    Triangle(material, a, b, c, outward);
    Triangle(material, a, c, d, outward);
}

void MeshBuilder::Bar(int material, float3 from, float3 to, float half, float4 color) {
    const float3 along = glm::normalize(to - from);
    // For a bar along x, the cross product with x would be zero and could not be normalised.
    const float3 across = std::abs(along.x) > 0.9f ? float3(0, 0, 1) : glm::normalize(glm::cross(along, {1, 0, 0}));
    const float3 other = glm::cross(along, across);
    const float3 corners[] = {across + other, across - other, -across - other, -across + other};
    // Each face has corners of its own, so that it keeps a flat normal.
    for (int c = 0; c < 4; ++c) {
        const int n = (c + 1) % 4;
        const float3 a = from + half * corners[c], b = from + half * corners[n];
        // Adjacent corners sum to the side's outward direction: the first two give twice `across`.
        Quad(material, Vertex(a, {}, color), Vertex(b, {}, color), Vertex(b + (to - from), {}, color),
             Vertex(a + (to - from), {}, color), corners[c] + corners[n]);
    }
    for (int e = 0; e < 2; ++e) {
        const float3 end = e ? to : from;
        uint32_t ids[4];
        for (int c = 0; c < 4; ++c) ids[c] = Vertex(end + half * corners[c], {}, color);
        Quad(material, ids[0], ids[1], ids[2], ids[3], e ? along : -along);
    }
}

int MeshBuilder::TriangleCount() const {
    size_t count = 0;
    for (const auto& run : mRuns) count += run.size() / 3;
    return int(count);
}

std::vector<uint32_t> MeshBuilder::Triangles() const {
    std::vector<uint32_t> all;
    // The order is by material, not by when triangles were added.
    for (const auto& run : mRuns) all.insert(all.end(), run.begin(), run.end());
    return all;
}

ModelMesh MeshBuilder::Finish() {
    std::vector<int> materials;
    for (size_t material = 0; material < mRuns.size(); ++material) {
        // Unused materials get no submesh, so submesh and material numbers can differ: with runs 0
        // and 2 filled, submesh 1 has material 2.
        if (mRuns[material].empty()) continue;
        mData.AddSubMesh(mRuns[material]);
        materials.push_back(int(material));
    }
    mData.RecalculateNormals();
    return {std::make_shared<Mesh>(std::move(mData)), materials};
}

void ModelAssembly::Mark(std::string name, float3 position, quaternion rotation) {
    model.nodes.push_back({.name = std::move(name), .position = position, .rotation = rotation});
}

void ModelAssembly::Add(std::string name, float3 pivot, MeshBuilder& builder, bool local) {
    if (!local) {
        // The node's position adds the pivot back, so the part stays where it was built.
        for (float3& p : builder.Data().positions) p -= pivot;
    }
    mTriangles += builder.TriangleCount();
    model.meshes.push_back(builder.Finish());
    model.nodes.push_back({.name = std::move(name), .position = pivot, .mesh = int(model.meshes.size() - 1)});
}

}  // namespace qlor::bake
