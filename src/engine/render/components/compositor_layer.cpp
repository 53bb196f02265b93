/*
 * Prepares a textured layer for either of two routes: Describe states it in tracking space for the
 * headset, and DrawAsMesh draws it into the current view. Both read the settings anew, so changes
 * show the next time. The material is the exception, as it is chosen once in OnCreate.
 */
#include "engine/render/components/compositor_layer.h"

#include "engine/render/compositor.h"
#include "engine/render/renderer.h"
#include "engine/render/resources/shapes.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

constexpr int kCylinderSegments = 32;
const Keyword kAtInfinity = "AT_INFINITY";
// The mask confines the test to the underlay bit, so other bits in the stencil do not matter.
constexpr StencilState kWhereRevealed{
    .test = Comparison::Equal, .reference = kUnderlayStencilBit, .readMask = kUnderlayStencilBit};

// The length of a column is the scale along that axis, whatever the rotation; a mirrored axis
// comes out positive.
float3 ScaleOf(const float4x4& matrix) { return {length(matrix[0]), length(matrix[1]), length(matrix[2])}; }

}  // namespace

void CompositorLayer::OnCreate() {
    // Taken once, so the layer keeps its id when it is disabled and enabled again.
    mId = ++Compositor::Get().mLastLayerId;
    mMaterial = material ? material : MakeMaterial("engine/layer", RenderState::Flat(BlendMode::Premultiplied));
    Renderer::Get().Precompile(*mMaterial, {kAtInfinity});
}

void CompositorLayer::OnEnable() { Compositor::Get().mLayers.push_back(this); }

void CompositorLayer::OnDisable() { std::erase(Compositor::Get().mLayers, this); }

// Sets the whole of what varies before drawing, so layers that share a material do not inherit
// each other's values.
void CompositorLayer::DrawAsMesh(float globalOpacity) {
    mMaterial->state.stencil = type == LayerType::Underlay ? kWhereRevealed : StencilState();
    mMaterial->keywords.Set(kAtInfinity, atInfinity && shape == LayerShape::Flat);
    mMaterial->SetColor(kMainColor, kWhite * Clamp01(opacity * globalOpacity));
    mMaterial->SetTexture(kMainTexture, texture);

    // The size goes into the mesh itself, so the matrix below carries position and rotation alone.
    const Mesh& mesh = MeshOfSize(ScaleOf(Object().LocalToScene()));
    Renderer::Get().DrawNow(mesh, *mMaterial, {.matrix = ComposeMatrix(Object().Position(), Object().Rotation())});
}

// Needs a texture, which it dereferences. Working in the head's space divides out the head's
// scale: under a head scaled by 2, a layer 2 wide is described as 1 wide and at half the distance.
// The rotation comes from the quaternions, because the matrix has scale mixed in.
HeadsetLayer CompositorLayer::Describe(const SceneObject& head, const Pose& trackedHead) const {
    const float4x4 fromHead = head.SceneToLocal() * Object().LocalToScene();
    const float3 size = ScaleOf(fromHead);
    return {.id = mId,
            .type = type,
            .shape = shape,
            .pose = trackedHead * Pose{fromHead[3], conjugate(head.Rotation()) * Object().Rotation()},
            .size = size,
            .radius = size.z,
            .texture = Renderer::Get().GetDevice().NativeName(*texture),
            .textureSize = {texture->Width(), texture->Height()},
            .tint = {1, 1, 1, Clamp01(opacity)}};
}

const Mesh& CompositorLayer::MeshOfSize(float3 size) {
    // Turning an object leaves rounding errors in its scale.
    constexpr float kTolerance = 1e-5f;
    // Compares with the size last built, so small drifts add up until they force a new mesh. The
    // stored size starts at zero, so the first real size builds one.
    if (shape != mMeshShape || distance(size, mMeshSize) > length(size) * kTolerance) {
        mMeshShape = shape;
        mMeshSize = size;
        mMesh.Edit() =
            shape == LayerShape::Flat ? MakeQuad(size) : MakeCylinderSection(size.z, size.x, size.y, kCylinderSegments);
    }
    return mMesh;
}

}  // namespace qlor
