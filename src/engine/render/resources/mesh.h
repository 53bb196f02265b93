#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/resources/graphics_resource.h"
#include "engine/render/view/bounds.h"

namespace qlor {

enum class Topology { Triangles, Lines };

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;
    Topology topology = Topology::Triangles;
};

/// What each vertex gains at weight 1. `normalOffsets` may be empty.
struct BlendShape {
    std::string name = {};
    std::vector<float3> positionOffsets = {};
    std::vector<float3> normalOffsets = {};
};

/// The arrays of a mesh. Every vertex channel is either empty or as long as `positions`; shaders read them as
/// `aPosition`, `aNormal`, `aTangent`, `aUv`, `aColor` (white if empty) and `aExtra`. A triangle faces the side from
/// which its corners run clockwise: its normal is cross(b - a, c - a).
struct MeshData {
    std::vector<float3> positions = {};
    std::vector<float3> normals = {};
    std::vector<float4> tangents = {};
    std::vector<float2> uvs = {};
    std::vector<float4> colors = {};      ///< Linear light.
    std::vector<float4> extras = {};      ///< Free for the shader's own use.
    std::vector<uint32_t> indices = {};   ///< Uploaded as 16 bits wherever they fit.
    std::vector<SubMesh> subMeshes = {};  ///< If empty, all indices form one list of triangles.
    std::vector<BlendShape> blendShapes = {};

    /// Empties every array and keeps its memory.
    void Clear();
    void AddSubMesh(std::span<const uint32_t> subMeshIndices, Topology topology = Topology::Triangles);
    /// Appends the two triangles of the quad whose corners run clockwise from vertex `first`.
    void AddQuadIndices(uint32_t first);
    /// Gives each vertex the mean normal of its triangles, weighted by their areas.
    void RecalculateNormals();
    /// Becomes `source` with its blend shapes applied at these weights, and without shapes of its own.
    void Blend(const MeshData& source, std::span<const float> weights);

    int SubMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh SubMeshAt(int index) const;

    /// What is wrong with the arrays, or nothing if they can be drawn.
    std::string FindFault() const;
};

class Mesh : public GraphicsResource {
public:
    Mesh() = default;
    explicit Mesh(MeshData data);

    /// The box by which draws are culled, in the mesh's own frame. The constructor fits it to the data that it is
    /// given; editing leaves it alone, and a mesh that starts empty is never culled.
    Bounds bounds = Bounds::Everywhere();

    const MeshData& Data() const { return mData; }
    /// The arrays for writing; they are uploaded again before the next draw. Ask anew for each change.
    MeshData& Edit() {
        MarkChanged();
        return mData;
    }
    void RecalculateBounds() { bounds = Bounds::Around(mData.positions); }

private:
    MeshData mData;
};

}  // namespace qlor
