#include "displays/glyph/glyph_render_behaviour.h"

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/render/components/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace qlor {

GlyphRenderBehaviour::GlyphRenderBehaviour(std::shared_ptr<const glyph::GlyphsDefinition> glyphs)
    : Glyphs(std::move(glyphs)) {
    if (!Glyphs) throw NullReferenceError("A glyph page needs its atlas");
    mCommandQueue = std::make_unique<CommandQueue>(Glyphs->GlyphBounds(), Glyphs->CharMapPages());
    SetDrawingQueue(mCommandQueue.get());
}

GlyphRenderBehaviour::~GlyphRenderBehaviour() = default;

void GlyphRenderBehaviour::OnCreate() {
    mGlyphMaterial = Glyphs->GlyphMaterial;
    if (mGlyphMaterial) Renderer::Get().Precompile(*mGlyphMaterial);
    mMesh = std::make_shared<Mesh>();
    mAttachedCamera = Object().FindUpward<Camera>();
    if (Camera* camera = mAttachedCamera.Get()) camera->postRender.Add({this, &GlyphRenderBehaviour::PostRenderCycle});
    mAllowBake = true;
    try {
        Bake();
    } catch (...) {
        mAllowBake = false;
        throw;
    }
    mAllowBake = false;
}

void GlyphRenderBehaviour::OnDestroy() {
    if (Camera* camera = mAttachedCamera.Get())
        camera->postRender.Remove({this, &GlyphRenderBehaviour::PostRenderCycle});
}

std::shared_ptr<Mesh> GlyphRenderBehaviour::GetBakedMesh() {
    if (!mAllowBake) throw InvalidOperationError("Mesh baking is only allowed from within the Bake() callback");
    mCommandQueue->Execute();
    UpdateMesh();
    mCommandQueue->Clear();
    return std::exchange(mMesh, std::make_shared<Mesh>());
}

void GlyphRenderBehaviour::DrawMesh(const Mesh& mesh, const float4x4& matrix) {
    const Camera* rendering = Camera::Current();
    if (!rendering || !mActivePass) return;
    const Camera* attached = mAttachedCamera.Get();
    if (attached ? rendering != attached : !HasLayer(rendering->cullingMask, Object().layer)) return;
    Renderer::Get().DrawNow(mesh, *mActivePass, {.matrix = Object().LocalToScene() * matrix});
}

void GlyphRenderBehaviour::TessellateNow() {
    mCommandQueue->Clear();
    Render();
    mCommandQueue->Execute();
}

void GlyphRenderBehaviour::PostRenderCycle() {
    // In a frame of which nothing is drawn the page is not tessellated at all. The first drawn frame after such a
    // stretch tessellates at once, so that it shows the page as it is now and not as it was when drawing stopped.
    if (!Renderer::Get().IsDrawing()) {
        mMeshIsStale = true;
        return;
    }
    if (mMeshIsStale) {
        mWorker.Wait();
        TessellateNow();
        UpdateMesh();
        mMeshIsStale = false;
    }
    if (Time::IsVirtual()) mWorker.Wait();
    if (mWorker.IsDone()) {
        ReportFailure();
        UpdateMesh();
        mCommandQueue->Clear();
        Render();
        mWorker.Start(*mCommandQueue);
    }
    SetPass(*mGlyphMaterial);
    PreRender();
    SetPass(*mGlyphMaterial);
    DrawMesh(*mMesh);
    SetPass(*mGlyphMaterial);
    PostRender();
}

void GlyphRenderBehaviour::UpdateMesh() {
    // With the queue's room, so that the mesh grows only when the queue has, and not each time that a page's texts
    // come to a few glyphs more than ever before.
    const auto copy = [](auto& to, const auto& from) {
        to.reserve(from.capacity());
        to.assign(from.begin(), from.end());
    };
    MeshData& data = mMesh->Edit();
    copy(data.positions, mCommandQueue->vertices);
    copy(data.uvs, mCommandQueue->uv);
    copy(data.colors, mCommandQueue->colors);
    copy(data.indices, mCommandQueue->triangles);
}

void GlyphRenderBehaviour::ReportFailure() {
    const std::string& failure = mWorker.Failure();
    if (failure.empty() || mReportedFailures.contains(failure)) return;
    mReportedFailures.insert(failure);
    LogWarning("{0}: the page's drawing stopped early: {1}", Name(), failure);
}

}  // namespace qlor
