/*
 * Builds a curved strip of mesh twice, once to be drawn and once to be hit, from separate
 * dimensions. Both use the same mapping from canvas place to point, so a hit on one can be related
 * to the other. Creation makes the drawn mesh, applies default dimensions to both and chooses the
 * compositor layer for drawing.
 */
#include "ui/surface/cylinder.h"

#include "engine/physics/colliders.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"

namespace qlor {
namespace {

std::vector<float3> makeVertices(const Cylinder::CylinderDimensions& dimensions) {
    std::vector<float3> vertices;
    for (int i = 0; i <= Cylinder::SEGMENTS; ++i) {
        for (const float side : {-0.5f, 0.5f}) {
            const float2 fromCenter{float(i) / Cylinder::SEGMENTS - 0.5f, side};
            float yaw = 0;
            // Scaling about the centre widens the mesh without moving the canvas: at a `uvScale`
            // of 1.5 the first column lies at -0.25 and the last at 1.25.
            vertices.push_back(dimensions.PositionForUv(fromCenter * dimensions.uvScale + 0.5f, yaw));
        }
    }
    return vertices;
}

}  // namespace

float3 Cylinder::CylinderDimensions::PositionForUv(float2 uv, float& rotationY) const {
    // Arc length over radius gives radians: with width and radius both 9, the right edge is at
    // 0.5, about 28.6 degrees.
    const float angle = (uv.x - 0.5f) * width / radius;
    rotationY = angle * kRadToDeg;
    return float3(std::sin(angle) * radius, (uv.y - 0.5f) * height, std::cos(angle) * radius) * scale;
}

MeshData Cylinder::makeMesh(const CylinderDimensions& dimensions) {
    MeshData mesh{.positions = makeVertices(dimensions)};
    for (int i = 0; i <= SEGMENTS; ++i) {
        mesh.uvs.insert(mesh.uvs.end(), {{float(i) / SEGMENTS, 0}, {float(i) / SEGMENTS, 1}});
    }
    for (uint32_t c = 0; c < 2 * SEGMENTS; c += 2) {
        // Both triangles of a column wind the same way, so they face the same side.
        mesh.indices.insert(mesh.indices.end(), {c, c + 1, c + 3, c + 2, c, c + 3});
    }
    return mesh;
}

void Cylinder::OnCreate() {
    auto& mesh = Object().Get<MeshRenderer>().mesh;
    // The mesh must exist before `Reinitialize`, which replaces only its positions and keeps these
    // indices and texture coordinates.
    mesh = std::make_shared<Mesh>(makeMesh({}));
    Reinitialize();
    SetRenderAsOverlay(true);
}

void Cylinder::OnLateUpdate() {
    SceneObject& collider = meshCollider->Object();
    // Only the rotation is copied, and only when it differs, so the collider is not moved
    // needlessly.
    if (collider.LocalRotation() != Object().LocalRotation()) collider.SetLocalRotation(Object().LocalRotation());
}

void Cylinder::SetRenderDimensions(const CylinderDimensions& dimensions) {
    mRenderDimensions = dimensions;
    Mesh& mesh = *Object().Get<MeshRenderer>().mesh;
    mesh.Edit().positions = makeVertices(dimensions);
    // The bounds would otherwise still describe the old shape.
    mesh.RecalculateBounds();
    overlay->Object().SetLocalScale(dimensions.ToScaleVector());
}

void Cylinder::SetColliderDimensions(const CylinderDimensions& dimensions) {
    mColliderDimension = dimensions;
    const MeshData mesh = makeMesh(dimensions);
    meshCollider->SetMesh(mesh.positions, mesh.indices, mesh.uvs);
}

void Cylinder::SetRenderAsOverlay(bool asOverlay) {
    // Exactly one of the two is switched on, so the surface is not drawn twice.
    Object().Get<MeshRenderer>().SetEnabled(!asOverlay);
    overlay->Object().SetActive(asOverlay);
}

void Cylinder::Reinitialize() {
    SetRenderDimensions({});
    SetColliderDimensions({});
}

}  // namespace qlor
