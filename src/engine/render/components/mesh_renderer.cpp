/*
 * Adds one draw for each sub-mesh that has a material, using either the shared mesh or a private
 * copy with the blend shapes applied. Setting a weight only marks that copy as stale; the next
 * draw rebuilds it.
 */
#include "engine/render/components/mesh_renderer.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void MeshRenderer::SetBlendShapeWeight(int shape, float weight) {
    if (!mesh || shape < 0 || shape >= std::ssize(mesh->Data().blendShapes)) {
        throw OutOfRangeError("The mesh of {0} has no blend shape {1}", Name(), shape);
    }
    // The weights stay empty until one is first set, and until then the shared mesh is drawn
    // without a copy.
    mWeights.resize(mesh->Data().blendShapes.size());
    if (std::exchange(mWeights[shape], weight) != weight) mBlendedVersion = 0;
}

float MeshRenderer::BlendShapeWeight(int shape) const {
    return shape >= 0 && shape < std::ssize(mWeights) ? mWeights[shape] : 0;
}

void MeshRenderer::OnStart() {
    for (const std::shared_ptr<Material>& material : materials) {
        if (material) Renderer::Get().Precompile(*material);
    }
}

void MeshRenderer::OnDraw(DrawList& list) {
    if (!mesh) return;
    const Mesh& drawn = mWeights.empty() ? *mesh : Blended();
    const float4x4& matrix = Object().LocalToScene();
    const Bounds bounds = drawn.bounds.Transformed(matrix);
    // With 3 sub-meshes and 2 materials the count is 2; surplus materials are ignored likewise.
    const int count = std::min(drawn.Data().SubMeshCount(), int(materials.size()));
    for (int subMesh = 0; subMesh < count; ++subMesh) {
        if (!materials[subMesh]) continue;
        list.Add({&drawn, materials[subMesh].get(), matrix, subMesh, &properties, order, Object().layer}, bounds);
    }
}

const Mesh& MeshRenderer::Blended() {
    // A replaced mesh, a new version of it or a changed weight each force a new blend.
    if (mBlendSource != mesh || mBlendedVersion != mesh->Version()) {
        if (!mBlended) mBlended = std::make_unique<Mesh>();
        mBlended->Edit().Blend(mesh->Data(), mWeights);
        mBlended->RecalculateBounds();
        mBlendSource = mesh;
        mBlendedVersion = mesh->Version();
    }
    return *mBlended;
}

}  // namespace qlor
