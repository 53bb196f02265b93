/*
 * Builds and checks the arrays from which meshes are drawn. Indices and sub-meshes are appended to
 * shared arrays, while normals and blended shapes are worked out over whole arrays. `FindFault`
 * holds the rules on lengths and ranges, and `RecalculateNormals` relies on it before it follows
 * an index to a vertex. `Mesh` takes over finished data and fits its culling box to it.
 */
#include "engine/render/resources/mesh.h"

#include <algorithm>

#include "engine/core/error.h"

namespace qlor {

void MeshData::Clear() {
    const auto clear = [](auto&... arrays) { (arrays.clear(), ...); };
    clear(positions, normals, tangents, uvs, colors, extras, indices, subMeshes, blendShapes);
}

void MeshData::AddSubMesh(std::span<const uint32_t> subMeshIndices, Topology topology) {
    // The sub-mesh is recorded before its indices are appended, because the old size is where its
    // run starts: with 6 indices present, adding 3 records first 6 and count 3.
    subMeshes.push_back({int(indices.size()), int(subMeshIndices.size()), topology});
    indices.insert(indices.end(), subMeshIndices.begin(), subMeshIndices.end());
}

void MeshData::AddQuadIndices(uint32_t first) {
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshData::RecalculateNormals() {
    // Resizing the normals first keeps a stale length from counting as a fault in the check below.
    normals.assign(positions.size(), float3(0));
    if (const std::string fault = FindFault(); !fault.empty()) throw InvalidOperationError("Bad mesh: {0}", fault);

    for (int index = 0; index < SubMeshCount(); ++index) {
        const SubMesh part = SubMeshAt(index);
        if (part.topology != Topology::Triangles) continue;
        for (int first = part.firstIndex; first + 3 <= part.firstIndex + part.indexCount; first += 3) {
            const uint32_t a = indices[first], b = indices[first + 1], c = indices[first + 2];
            // The product is not normalized here: its length is twice the triangle's area, which
            // is what weights the sum.
            const float3 normal = cross(positions[b] - positions[a], positions[c] - positions[a]);
            for (uint32_t corner : {a, b, c}) normals[corner] += normal;
        }
    }
    for (float3& normal : normals) normal = SafeNormalize(normal);
}

void MeshData::Blend(const MeshData& source, std::span<const float> weights) {
    const auto copy = [&](auto... arrays) { ((this->*arrays = source.*arrays), ...); };
    copy(&MeshData::positions, &MeshData::normals, &MeshData::tangents, &MeshData::uvs, &MeshData::colors,
         &MeshData::extras, &MeshData::indices, &MeshData::subMeshes);
    blendShapes.clear();

    // Surplus weights are ignored and shapes without a weight add nothing. An offset of (0, 2, 0)
    // at weight 0.5 moves its vertex by (0, 1, 0).
    for (size_t shape = 0; shape < std::min(weights.size(), source.blendShapes.size()); ++shape) {
        const auto add = [weight = weights[shape]](std::vector<float3>& channel, const std::vector<float3>& offsets) {
            for (size_t i = 0; i < std::min(channel.size(), offsets.size()); ++i) channel[i] += offsets[i] * weight;
        };
        add(positions, source.blendShapes[shape].positionOffsets);
        add(normals, source.blendShapes[shape].normalOffsets);
    }
}

SubMesh MeshData::SubMeshAt(int index) const {
    if (index < 0 || index >= SubMeshCount()) throw OutOfRangeError("No sub-mesh {0} among {1}", index, SubMeshCount());
    return subMeshes.empty() ? SubMesh{0, int(indices.size())} : subMeshes[index];
}

std::string MeshData::FindFault() const {
    const auto fit = [&](const auto&... channels) {
        return ((channels.empty() || channels.size() == positions.size()) && ...);
    };
    if (!fit(normals, tangents, uvs, colors, extras)) return "its vertex channels differ in length";
    for (const BlendShape& shape : blendShapes) {
        if (!fit(shape.positionOffsets, shape.normalOffsets)) return "a blend shape does not match its vertices";
    }
    if (!indices.empty() && std::ranges::max(indices) >= positions.size()) return "an index is past its last vertex";
    for (const SubMesh& part : subMeshes) {
        // Subtracting `firstIndex` from the size, instead of adding the two ints, avoids overflow
        // when the count is huge.
        if (part.firstIndex < 0 || part.indexCount < 0 || part.indexCount > std::ssize(indices) - part.firstIndex) {
            return "a sub-mesh is past its last index";
        }
    }
    return {};
}

Mesh::Mesh(MeshData data) : mData(std::move(data)) {
    if (!mData.positions.empty()) RecalculateBounds();
}

}  // namespace qlor
