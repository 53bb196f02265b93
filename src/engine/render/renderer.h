#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/device/compute_queue.h"
#include "engine/render/device/device.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/draw_list.h"

namespace qlor {

class LayerCosts;

/// How much of a frame is really drawn. Cameras raise their events in every mode.
enum class DrawMode { Nothing, TexturesOnly, Everything };

struct DrawStatistics {
    int drawCalls = 0;
    int triangles = 0;
    int dispatches = 0;
};

/// The details of a draw beyond its mesh and material.
struct DrawOptions {
    float4x4 matrix{1};            ///< Mesh to scene.
    Layer layer = Layer::DEFAULT;  ///< For a queued draw: the cameras that see this layer draw it.
    int subMesh = 0;
    const PropertyBlock* properties = nullptr;
};

/// Takes the game's draws and plays them on the back end. It knows nothing of the scene: cameras and the components
/// that are drawn use it like any other caller. Main thread only.
class Renderer {
public:
    /// The running engine's renderer.
    static Renderer& Get();

    /// Starts with the back end that does nothing.
    Renderer();

    /// Values and keywords that every shader sees.
    PropertyBlock globals;
    KeywordSet globalKeywords;

    /// Set between frames by whoever runs them.
    DrawMode drawMode = DrawMode::Everything;
    /// False throughout a frame of which no pixel will be drawn: work that only feeds draws can be skipped then.
    bool IsDrawing() const { return drawMode != DrawMode::Nothing; }

    void SetDevice(std::unique_ptr<Device> device);
    Device& GetDevice() { return *mDevice; }

    /// Has the mesh drawn in this frame by every camera that sees `options.layer`. The values in `options.properties`
    /// and the mesh's bounds are taken now.
    void Queue(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
               const DrawOptions& options = {});
    void AddSource(DrawSource& source);
    void RemoveSource(DrawSource& source);

    /// Draws at once and without culling into the view being drawn, as a camera's post-render listeners do. At any
    /// other time, and when the camera's picture is being skipped, it does nothing.
    void DrawNow(const Mesh& mesh, const Material& material, const DrawOptions& options = {});
    /// Likewise covers the view with a material whose shader includes `engine/full_screen.glsl`.
    void DrawFullScreen(const Material& material, const PropertyBlock* properties = nullptr);
    /// Passes the picture of the view being drawn through a full-screen material, which reads it as `_MainTex`.
    void ApplyEffect(const Material& material);

    /// Covers `target` with a full-screen material at once, in any draw mode. `source`, if any, is its `_MainTex`.
    void Blit(std::shared_ptr<Texture> source, RenderTexture& target, const Material& material);
    /// Clears the colour, depth and stencil of `target` at once, in any draw mode.
    void Clear(RenderTexture& target, const Color& color);
    /// Has the kernel run, with the values that it and its keywords have now, before anything more is drawn.
    void Dispatch(const ComputeShader& shader, const ComputeJob& job);
    Image ReadPixels(const RenderTexture& target);

    /// Set by whoever runs frames without drawing them but wants every shader compiled when the game would compile
    /// it, as a check that nothing is compiled in flight needs.
    bool precompilesAlways = false;
    /// Whether `Precompile` compiles now: while frames are drawn, or always with `precompilesAlways`.
    bool Precompiles() const { return IsDrawing() || precompilesAlways; }

    /// Compiles now the variants that `material` has with any choice of the `switched` keywords, so that none has to
    /// be compiled when it is first drawn. It does nothing unless `Precompiles()`.
    void Precompile(const Material& material, std::initializer_list<Keyword> switched = {});
    void Precompile(const ComputeShader& shader);

    /// Clears the view's target and gives the shaders its matrices. Views do not nest.
    void BeginView(const View& view);
    /// Draws what the view sees of the queue and the sources.
    void DrawScene();
    void EndView() { mView.reset(); }
    bool InView() const { return mView.has_value(); }

    /// Empties the queue and closes the frame's statistics.
    void EndFrame();
    /// Of the last finished frame, over all cameras and eyes.
    const DrawStatistics& LastFrame() const { return mLastFrame; }
    /// Of the frame being drawn, so far.
    const DrawStatistics& ThisFrame() const { return mThisFrame; }

private:
    struct QueuedDraw {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        DrawOptions options;
        Bounds sceneBounds;
        PropertyBlock properties;
    };

    template <bool Timed>
    void DrawSceneAs(LayerCosts& costs);
    void RunWaitingJobs();
    void BeginPass(const View& view, ClearMode clearMode);
    void Play(const DrawItem& item, const Shader& shader);
    void Submit(const DrawCall& call, int triangles);
    ShaderInputs InputsOf(const Material& material, const Shader& shader, const PropertyBlock* properties) const;
    void PublishMatrices(const View& view);
    template <class Draw>
    void DrawAside(const View& view, Draw draw);

    std::unique_ptr<Device> mDevice;
    ComputeQueue mComputeQueue;
    std::vector<QueuedDraw> mQueue;  ///< Entries past `mQueuedCount` are spares that keep their memory.
    size_t mQueuedCount = 0;
    std::vector<DrawSource*> mSources;
    DrawList mDrawList;
    std::optional<View> mView;
    std::shared_ptr<RenderTexture> mEffectSource;
    DrawStatistics mThisFrame;
    DrawStatistics mLastFrame;
};

}  // namespace qlor
