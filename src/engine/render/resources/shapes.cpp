/*
 * Generates the vertices, normals, uvs and indices of simple shapes. Quads and boxes are made of
 * faces that share no vertices, so each face keeps a flat normal and the full uv square, while
 * neighbouring segments of the cylinder strip share theirs.
 */
#include "engine/render/resources/shapes.h"

namespace qlor {
namespace {

/// Appends the unit square about the origin that faces -z, moved by `pose` and then scaled by `size`.
void AddFace(MeshData& mesh, const Pose& pose, float3 size) {
    // This must precede the pushes below, since the current vertex count is the index of the first
    // new corner.
    mesh.AddQuadIndices(uint32_t(mesh.positions.size()));
    for (float2 uv : {float2(0, 0), float2(0, 1), float2(1, 1), float2(1, 0)}) {
        mesh.positions.push_back(pose * float3(uv - 0.5f, 0) * size);
        mesh.normals.push_back(pose.rotation * -kForward);
        mesh.uvs.push_back(uv);
    }
}

}  // namespace

MeshData MakeQuad(float2 size) {
    MeshData mesh;
    AddFace(mesh, {}, float3(size, 1));
    return mesh;
}

MeshData MakeBox(float3 size) {
    MeshData mesh;
    for (float2 turn : {float2(0, 0), float2(0, 90), float2(0, 180), float2(0, 270), float2(90, 0), float2(270, 0)}) {
        const quaternion rotation = FromEuler(turn.x, turn.y, 0);
        AddFace(mesh, {rotation * -kForward * 0.5f, rotation}, size);
    }
    return mesh;
}

MeshData MakeCylinderSection(float radius, float arcWidth, float height, int segments) {
    MeshData mesh;
    for (int column = 0; column <= segments; ++column) {
        const float u = float(column) / float(segments);
        // Arc length over radius gives radians: radius 2 and width 2 span -0.5 to 0.5. `segments`
        // must be at least 1, as `u` divides by it.
        const float angle = (u - 0.5f) * arcWidth / radius;
        const float3 outward(std::sin(angle), 0, std::cos(angle));
        for (float v : {0.0f, 1.0f}) {
            mesh.positions.push_back(outward * radius + kUp * (v - 0.5f) * height);
            mesh.normals.push_back(-outward);
            mesh.uvs.emplace_back(u, v);
        }
    }
    // Even vertices are at the bottom and odd ones above them, so a segment starts every two
    // vertices.
    for (uint32_t left = 0; left < uint32_t(2 * segments); left += 2) {
        mesh.indices.insert(mesh.indices.end(), {left, left + 1, left + 3, left, left + 3, left + 2});
    }
    return mesh;
}

}  // namespace qlor
