/*
 * Turns a tree of scene objects into one mesh cut into batches by texture and ink. `Refresh` lays
 * the tree out and gathers its running graphics in paint order, each with its matrix, clip and
 * opacity. The first `OnDraw` after that has them paint through the `CanvasPainter`, and further
 * draws reuse the mesh until the next `Refresh`.
 */
#include "engine/canvas/canvas.h"

#include "engine/render/renderer.h"
#include "engine/render/resources/texture.h"

namespace qlor {
namespace {

/// Far beyond any canvas, in canvas units.
constexpr float kUnbounded = 1e9f;
constexpr Rect kEverywhere{float2(-kUnbounded), float2(kUnbounded)};
/// Batches of one canvas that can be ordered among those of other canvases.
constexpr int kBatchesPerOrder = 1 << 12;
const Keyword kSignedDistance = "SIGNED_DISTANCE";

// Stands in where no texture is given, so plain quads take the same path as textured ones. Made on
// first use and then shared.
const std::shared_ptr<Texture>& WhiteTexture() {
    static const auto white = std::make_shared<Texture>(Image(1, 1, {255, 255, 255, 255}));
    return white;
}

/// The upright rectangle around `area` after `matrix`.
Rect Transformed(const float4x4& matrix, const Rect& area) {
    // Starts inside out, so the first corner replaces both limits. All four corners are needed, as
    // a rotation can make any of them the outermost.
    Rect bounds{float2(kUnbounded), float2(-kUnbounded)};
    for (float2 corner : {area.min, area.max, float2(area.min.x, area.max.y), float2(area.max.x, area.min.y)}) {
        const float2 point = TransformPoint(matrix, float3(corner, 0));
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
}

}  // namespace

void CanvasPainter::Begin(MeshData& mesh) {
    mMesh = &mesh;
    mesh.Clear();
    mBatches.clear();
    mTexture = nullptr;
}

void CanvasPainter::Set(const float4x4& toCanvas, const Rect& clip, float opacity) {
    mToCanvas = toCanvas;
    mClip = clip;
    mOpacity = opacity;
}

void CanvasPainter::Use(const std::shared_ptr<Texture>& texture, CanvasInk ink) {
    mTexture = texture ? texture : WhiteTexture();
    mInk = ink;
}

// Joins the last batch only if texture and ink both match, which keeps the paint order: textures
// A, A, B, A make three batches. The clip and the opacity travel with the vertices, so a change of
// either doesn't split a batch.
void CanvasPainter::AddQuad(const Rect& area, const Rect& uv, const Color& color) {
    if (!mTexture) Use(nullptr);
    const int indexCount = int(mMesh->indices.size());
    if (mBatches.empty() || mBatches.back().texture != mTexture || mBatches.back().ink != mInk) {
        // The index count was read before this quad's indices are added, so the batch starts with
        // this quad.
        mBatches.push_back({mTexture, mInk, indexCount});
    }
    const auto first = uint32_t(mMesh->positions.size());
    const float4 clip(mClip.min, mClip.max);
    const float4 tint(color.r, color.g, color.b, color.a * mOpacity);
    // Clockwise from the bottom left, as a camera in front of the canvas sees it.
    for (float2 share : {float2(0, 0), float2(0, 1), float2(1, 1), float2(1, 0)}) {
        mMesh->positions.push_back(TransformPoint(mToCanvas, float3(area.At(share), 0)));
        mMesh->uvs.push_back(uv.At(share));
        mMesh->colors.push_back(tint);
        mMesh->extras.push_back(clip);
    }
    mMesh->AddQuadIndices(first);
}

Canvas::Canvas(Setup setup) : CanvasSettings(setup) {}

void Canvas::OnCreate() {
    mImageMaterial = MakeMaterial("engine/canvas", RenderState::Flat(BlendMode::Premultiplied));
    // The keyword is enabled on the copy alone, so images keep drawing without it.
    mTextMaterial = mImageMaterial->Copy();
    mTextMaterial->keywords.Enable(kSignedDistance);
    Renderer::Get().Precompile(*mImageMaterial);
    Renderer::Get().Precompile(*mTextMaterial);
}

void Canvas::OnLateUpdate() { Refresh(); }

// Layout comes first because `Gather` reads the areas and matrices that it settles. Clearing
// `mPainted` makes the next `OnDraw` paint again.
void Canvas::Refresh() {
    LayOut(Object());
    mItems.clear();
    Gather(Object(), Object().SceneToLocal(), kEverywhere, 1);
    mPainted = false;
}

// An object comes before its children, so children paint over it. `clip` and `opacity` are passed
// by value and thus reach descendants but not siblings; alphas multiply, so 0.5 within 0.5 gives
// 0.25.
void Canvas::Gather(SceneObject& object, const float4x4& sceneToCanvas, Rect clip, float opacity) {
    if (const CanvasGroup* group = object.Find<CanvasGroup>(); group && group->IsEnabled()) opacity *= group->alpha;
    const float4x4 toCanvas = sceneToCanvas * object.LocalToScene();
    for (CanvasGraphic* graphic : object.FindAll<CanvasGraphic>()) {
        if (graphic->IsRunning()) mItems.push_back({graphic, toCanvas, clip, opacity});
    }
    // Applied after the object's own graphics are stored, so a mask clips its descendants but not
    // the object that carries it.
    if (const CanvasMask* mask = object.Find<CanvasMask>(); mask && mask->IsEnabled()) {
        clip = clip.Intersection(Transformed(toCanvas, AreaOf(object)));
    }
    for (SceneObject* child : object.Children()) {
        if (child->IsActive()) Gather(*child, sceneToCanvas, clip, opacity);
    }
}

void Canvas::Paint() {
    mPainter.Begin(mMesh.Edit());
    for (const Item& item : mItems) {
        // The list dates from the last `Refresh`, and a graphic may be gone by the time of
        // painting.
        if (!item.graphic) continue;
        mPainter.Set(item.toCanvas, item.clip, item.opacity);
        item.graphic->Guarded("Paint", [&] { item.graphic->Paint(mPainter); });
    }
    MeshData& mesh = mMesh.Edit();
    const auto& batches = mPainter.mBatches;
    for (size_t i = 0; i < batches.size(); ++i) {
        // A batch ends where the next begins, and the last at the end of the indices. Sub-mesh,
        // batch and property entry share one index, on which `OnDraw` relies.
        const int end = i + 1 < batches.size() ? batches[i + 1].firstIndex : int(mesh.indices.size());
        mesh.subMeshes.push_back({batches[i].firstIndex, end - batches[i].firstIndex});
    }
    mBatchProperties.resize(batches.size());
    for (size_t i = 0; i < batches.size(); ++i) mBatchProperties[i].SetTexture(kMainTexture, batches[i].texture);
    mPainted = true;
}

void Canvas::OnDraw(DrawList& list) {
    if (!mPainted) Paint();
    const float4x4& matrix = Object().LocalToScene();
    for (size_t i = 0; i < mPainter.mBatches.size(); ++i) {
        const Material& material = mPainter.mBatches[i].ink == CanvasInk::Text ? *mTextMaterial : *mImageMaterial;
        // The draw list receives pointers to the mesh, material and properties, so these must stay
        // in place until it has been used. The sort key puts batch 3 of a canvas of order 2 at
        // 2·4096 + 3 = 8195.
        list.Add({&mMesh, &material, matrix, int(i), &mBatchProperties[i], order * kBatchesPerOrder + int(i)});
    }
}

}  // namespace qlor
