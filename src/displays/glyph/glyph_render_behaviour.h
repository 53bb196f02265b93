#pragma once

#include <memory>
#include <set>
#include <string>

#include "displays/glyph/command_queue.h"
#include "displays/glyph/glyph_atlas.h"
#include "displays/glyph/tessellation_worker.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace qlor {

class Camera;
class Material;
class Mesh;

/// The base of a display page drawn with the glyph renderer. It sits on the object of the page's camera (or below
/// it); the page lies in the object's x-y plane. Each time that camera has rendered, the component
///   1. if the last frame's commands have been tessellated, puts their triangles into its mesh, lets the page queue
///      the next frame's (`Render`) and has them tessellated on a thread of its own;
///   2. draws `PreRender`'s meshes, the glyph mesh and `PostRender`'s meshes into the picture.
/// What is drawn thus lags by at least one of the camera's frames, and by more while tessellation is slower than the
/// camera: the main thread never waits for it, except on the virtual clock, where a run must repeat exactly and the
/// tessellation is done by the next render. A failed tessellation shows the triangles made before the failure and is
/// logged once for each distinct reason.
class GlyphRenderBehaviour : public Component, public glyph::GlyphDrawing {
public:
    using float2x3 = glyph::float2x3;
    using Command = glyph::Command;
    using CommandQueue = glyph::CommandQueue;
    using HorizontalAlignment = glyph::HorizontalAlignment;

    explicit GlyphRenderBehaviour(std::shared_ptr<const glyph::GlyphsDefinition> glyphs);
    ~GlyphRenderBehaviour() override;

    /// The atlas, as the scene gave it.
    std::shared_ptr<const glyph::GlyphsDefinition> Glyphs;

    /// The triangles of the last finished tessellation.
    const Mesh& GlyphMesh() const { return *mMesh; }
    const CommandQueue& Queue() const { return *mCommandQueue; }
    /// Whether a tessellation is under way; for tests.
    bool IsTessellating() const { return !mWorker.IsDone(); }
    /// Queues one frame and tessellates it here and now, as a cycle does on its thread; for tests and benchmarks. Not
    /// while a tessellation is under way.
    void TessellateNow();

protected:
    /// Draws other meshes before the glyph mesh, with `DrawMesh`.
    virtual void PreRender() {}
    /// Queues this frame's commands.
    virtual void Render() = 0;
    virtual void PostRender() {}
    /// Called once at creation: queues static commands and turns them into meshes with `GetBakedMesh`.
    virtual void Bake() {}

    /// Inside `Bake` only: tessellates what was queued since the last call, here and now, and hands over the mesh.
    /// Throws InvalidOperationError elsewhere.
    std::shared_ptr<Mesh> GetBakedMesh();
    /// Makes `material` the one that `DrawMesh` uses.
    void SetPass(const Material& material) { mActivePass = &material; }
    /// Draws at once, in the page's frame times `matrix`, while this page's camera is rendering (or, without one, a
    /// camera that sees the object's layer).
    void DrawMesh(const Mesh& mesh, const float4x4& matrix = float4x4(1));

    Camera* AttachedCamera() const { return mAttachedCamera.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void PostRenderCycle();
    void UpdateMesh();
    void ReportFailure();

    std::shared_ptr<Material> mGlyphMaterial;
    std::unique_ptr<CommandQueue> mCommandQueue;
    std::shared_ptr<Mesh> mMesh;
    bool mAllowBake = false;
    bool mMeshIsStale = false;  ///< frames went undrawn since the mesh was made
    Handle<Camera> mAttachedCamera;
    const Material* mActivePass = nullptr;
    std::set<std::string> mReportedFailures;
    glyph::TessellationWorker mWorker;  // last: joined before the queue goes
};

}  // namespace qlor
