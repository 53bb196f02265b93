/*
 * Draws views through a device. A view is begun by publishing its matrices and opening a pass on
 * its target; queued draws and registered sources are then gathered into a list, sorted and
 * played, and both scene and full-screen draws reach the device through `Submit`, which counts
 * them. Compute jobs wait in a queue that is emptied before a view begins or pixels are read. Work
 * that interrupts a view opens its pass again without clearing, and the end of a frame empties the
 * queue and closes the view.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/scene/layer_costs.h"

namespace qlor {
namespace {

const UniformId kModel = "_Model";
const UniformId kView = "_View";
const UniformId kProjection = "_Projection";
const UniformId kViewProjection = "_ViewProjection";
const UniformId kCameraPosition = "_CameraPosition";
const UniformId kViewportSize = "_ViewportSize";
const UniformId kFarClipDepth = "_FarClipDepth";
const Keyword kSoftwareRendering = "SOFTWARE_RENDERING";

PixelRect ViewportPixels(const View& view) {
    const auto pixels = [](float fraction, int size) { return int(std::lround(fraction * float(size))); };
    const int width = view.target->Width(), height = view.target->Height();
    return {pixels(view.viewport.x, width), pixels(view.viewport.y, height), pixels(view.viewport.width, width),
            pixels(view.viewport.height, height)};
}

/// What a reversed clip depth `z` becomes for a target and a device.
float DeviceDepth(float z, float w, bool depthMap, bool zeroToOne) {
    // Reversed depth runs from w at the near plane to 0 at the far one, and a depth map turns that
    // round. For a device with depths from -1 to 1, 0 then becomes -w and w stays w.
    if (depthMap) z = w - z;
    return zeroToOne ? z : 2 * z - w;
}

}  // namespace

Renderer& Renderer::Get() { return PerEngine<Renderer>(); }

Renderer::Renderer() : mDevice(std::make_unique<Device>()) {}

void Renderer::SetDevice(std::unique_ptr<Device> device) {
    mDevice = std::move(device);
    // The keyword belongs to the device, so it is set anew with each one and enters all variants
    // chosen later.
    globalKeywords.Set(kSoftwareRendering, mDevice->Features().software);
}

void Renderer::Queue(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                     const DrawOptions& options) {
    // The arguments are checked even when nothing is being drawn, so a mistake does not stay
    // hidden until then.
    if (!mesh || !material) throw NullReferenceError("Can't queue a draw without a {0}", mesh ? "material" : "mesh");
    mesh->Data().SubMeshAt(options.subMesh);  // A bad index is the caller's fault, so it should fail here.
    if (!IsDrawing()) return;

    // Slots are reused from frame to frame. The vector only grows, and `mQueuedCount` tells how
    // many are in use.
    if (mQueuedCount == mQueue.size()) mQueue.emplace_back();
    QueuedDraw& draw = mQueue[mQueuedCount++];
    draw.mesh = mesh;
    draw.material = material;
    draw.options = options;
    draw.sceneBounds = mesh->bounds.Transformed(options.matrix);
    // The properties are copied, so the caller may change its block after this. Without any, the
    // slot is still empty from `EndFrame`.
    if (options.properties) draw.properties = *options.properties;
}

void Renderer::AddSource(DrawSource& source) { mSources.push_back(&source); }

void Renderer::RemoveSource(DrawSource& source) { std::erase(mSources, &source); }

void Renderer::DrawNow(const Mesh& mesh, const Material& material, const DrawOptions& options) {
    // Goes straight to the device, past the queue and the sorting; without a view it does nothing.
    if (mView) Play({&mesh, &material, options.matrix, options.subMesh, options.properties}, material.GetShader());
}

void Renderer::DrawFullScreen(const Material& material, const PropertyBlock* properties) {
    if (!mView) return;
    // Only the blending is taken from the material's state. There is no mesh, and the draw counts
    // as one triangle.
    Submit({.inputs = InputsOf(material, material.GetShader(), properties),
            .state = RenderState::Flat(material.state.blend)},
           1);
}

void Renderer::ApplyEffect(const Material& material) {
    if (!mView) return;
    const RenderTexture& target = *mView->target;
    Refit(mEffectSource, {.width = target.Width(), .height = target.Height(), .format = target.Format()});
    // The effect reads the picture while it writes to the same target, so it needs a copy to read
    // from. The pass is then opened again without clearing, which keeps the picture for effects
    // that blend over it.
    mDevice->Copy(target, *mEffectSource);
    BeginPass(*mView, ClearMode::Nothing);

    PropertyBlock source;
    source.SetTexture(kMainTexture, mEffectSource);
    DrawFullScreen(material, &source);
}

/// Runs `draw` in a view of its own, and then returns to the view that was being drawn, if there was one.
template <class Draw>
void Renderer::DrawAside(const View& view, Draw draw) {
    // A copy, since `BeginView` overwrites `mView`.
    const std::optional<View> interrupted = mView;
    BeginView(view);
    draw();
    mView = interrupted;
    // The target and the global matrices now belong to the other view, so the old pass is set up
    // again. Not clearing keeps what it had drawn so far.
    if (mView) BeginPass(*mView, ClearMode::Nothing);
}

void Renderer::Blit(std::shared_ptr<Texture> source, RenderTexture& target, const Material& material) {
    PropertyBlock properties;
    properties.SetTexture(kMainTexture, std::move(source));
    DrawAside({.target = &target, .clearMode = ClearMode::Nothing}, [&] { DrawFullScreen(material, &properties); });
}

void Renderer::Clear(RenderTexture& target, const Color& color) {
    // Opening the pass does the clearing, so there is nothing to draw.
    DrawAside({.target = &target, .clearColor = color}, [] {});
}

void Renderer::Dispatch(const ComputeShader& shader, const ComputeJob& job) {
    if (std::min({job.groupsX, job.groupsY, job.groupsZ}) < 1) return;
    // A job without an output runs by itself: those that wait go first, and the second call below
    // runs it at once. One with an output waits for company, unless a view is being drawn that may
    // need its result.
    if (!job.output) RunWaitingJobs();
    mComputeQueue.Add(shader, (shader.keywords | globalKeywords) & shader.GetShader().Keywords(), job);
    if (!job.output || mView) RunWaitingJobs();
}

void Renderer::RunWaitingJobs() { mThisFrame.dispatches += mComputeQueue.Run(*mDevice, globals); }

Image Renderer::ReadPixels(const RenderTexture& target) {
    // A waiting job may still have to write to this target.
    RunWaitingJobs();
    Image image = mDevice->ReadPixels(target);
    if (mView) BeginPass(*mView, ClearMode::Nothing);
    return image;
}

void Renderer::Precompile(const Material& material, std::initializer_list<Keyword> switched) {
    if (!Precompiles()) return;
    const Shader& shader = material.GetShader();
    // Each bit of `choice` stands for one switched keyword, so two keywords give four variants;
    // choice 2 has the first off and the second on.
    for (size_t choice = 0; choice < size_t(1) << switched.size(); ++choice) {
        KeywordSet keywords = material.keywords | globalKeywords;
        for (size_t bit = 0; bit < switched.size(); ++bit) keywords.Set(switched.begin()[bit], choice >> bit & 1);
        // The keywords are cut down to the shader's own, just as `InputsOf` does, so this prepares
        // the very variant that a draw will ask for.
        mDevice->Compile(shader, keywords & shader.Keywords(), false);
    }
}

void Renderer::Precompile(const ComputeShader& shader) {
    if (!Precompiles()) return;
    mDevice->Compile(shader.GetShader(), (shader.keywords | globalKeywords) & shader.GetShader().Keywords(), true);
}

void Renderer::BeginView(const View& view) {
    if (!view.target) throw NullReferenceError("Can't draw a view without a target");
    // Jobs have to finish before the pass opens, so that its draws can use their results.
    RunWaitingJobs();
    mView = view;
    BeginPass(view, view.clearMode);
}

void Renderer::BeginPass(const View& view, ClearMode clearMode) {
    PublishMatrices(view);
    mDevice->BeginPass({view.target, ViewportPixels(view), clearMode, view.clearColor});
}

void Renderer::PublishMatrices(const View& view) {
    const bool depthMap = IsDepthFormat(view.target->Format());
    const bool zeroToOne = mDevice->Features().zeroToOneDepth;
    float4x4 projection = view.projection.ReversedDepthMatrix();
    for (int column = 0; column < 4; ++column) {
        // Depth is a linear mix of z and w, so changing the z row of each column changes it for
        // every point that the matrix transforms.
        projection[column].z = DeviceDepth(projection[column].z, projection[column].w, depthMap, zeroToOne);
    }
    const float4x4 worldToCamera = WorldToCameraMatrix(view.pose);
    const PixelRect viewport = ViewportPixels(view);
    const float2 size(viewport.width, viewport.height);

    globals.SetMatrix(kView, worldToCamera);
    globals.SetMatrix(kProjection, projection);
    globals.SetMatrix(kViewProjection, projection * worldToCamera);
    globals.SetVector(kCameraPosition, view.pose.position);
    globals.SetVector(kViewportSize, float4(size, 1.0f / size));
    // The far plane has z = 0 and w = 1. That gives 1 in a depth map; elsewhere it gives 0 or -1,
    // depending on the device's range.
    globals.SetFloat(kFarClipDepth, DeviceDepth(0, 1, depthMap, zeroToOne));
}

void Renderer::DrawScene() {
    if (!mView) return;
    LayerCosts& costs = LayerCosts::Get();
    if (costs.enabled) {
        DrawSceneAs<true>(costs);
    } else {
        DrawSceneAs<false>(costs);
    }
}

// Timed, each draw's time counts to its layer, and a source's to the layer of the draws it offered, all of one object.
template <bool Timed>
void Renderer::DrawSceneAs(LayerCosts& costs) {
    using Clock = std::chrono::steady_clock;
    // Work that offered no draw has no layer to be charged to, so its time is dropped. The untimed
    // version compiles without any reading of the clock.
    const auto timed = [&](auto&& work) {
        if constexpr (Timed) {
            const size_t offered = mDrawList.Offered();
            const auto start = Clock::now();
            work();
            if (mDrawList.Offered() > offered) costs.AddTime(mDrawList.LastOfferedLayer(), Clock::now() - start);
        } else {
            work();
        }
    };
    mDrawList.Begin(*mView);
    for (const QueuedDraw& draw : std::span(mQueue).first(mQueuedCount)) {
        if (!mView->Sees(draw.options.layer)) continue;
        timed([&] {
            mDrawList.Add({.mesh = draw.mesh.get(),
                           .material = draw.material.get(),
                           .matrix = draw.options.matrix,
                           .subMesh = draw.options.subMesh,
                           .properties = &draw.properties,
                           .layer = draw.options.layer},
                          draw.sceneBounds);
        });
    }
    for (DrawSource* source : mSources) timed([&] { source->AddDraws(mDrawList); });
    // Sorting waits until the queue and all sources have added their draws.
    mDrawList.Sort();

    for (size_t index = 0; index < mDrawList.Size(); ++index) {
        const DrawItem& item = mDrawList[index];
        const Shader& shader = mView->replacementShader ? *mView->replacementShader : item.material->GetShader();
        if constexpr (Timed) {
            const auto start = Clock::now();
            const DrawStatistics before = mThisFrame;
            Play(item, shader);
            // `Play` skips an empty sub-mesh, so a draw is counted only if one was really
            // submitted.
            if (mThisFrame.drawCalls != before.drawCalls) {
                costs.AddDraw(item.layer, mThisFrame.triangles - before.triangles);
            }
            costs.AddTime(item.layer, Clock::now() - start);
        } else {
            Play(item, shader);
        }
    }
}

void Renderer::Play(const DrawItem& item, const Shader& shader) {
    const SubMesh part = item.mesh->Data().SubMeshAt(item.subMesh);
    if (part.indexCount == 0) return;

    // A wall shades from either side.
    RenderState state = item.material->state;
    if (IsDepthFormat(mView->target->Format())) state.cull = CullMode::None;

    // The model matrix is a global that the next item overwrites, so it is set right before its
    // draw.
    globals.SetMatrix(kModel, item.matrix);
    // A negative determinant, as from a scale of (-1, 1, 1), turns the winding of the triangles
    // round, and the device is told so. Lines add no triangles to the count.
    Submit({.mesh = item.mesh,
            .subMesh = item.subMesh,
            .inputs = InputsOf(*item.material, shader, item.properties),
            .state = state,
            .mirrored = determinant(float3x3(item.matrix)) < 0},
           part.topology == Topology::Triangles ? part.indexCount / 3 : 0);
}

ShaderInputs Renderer::InputsOf(const Material& material, const Shader& shader, const PropertyBlock* properties) const {
    // Keywords that the shader does not know are dropped, so they cannot ask for needless
    // variants. The property sources are listed from the most specific to the most general.
    return {&shader, (material.keywords | globalKeywords) & shader.Keywords(), {properties, &material, &globals}};
}

void Renderer::Submit(const DrawCall& call, int triangles) {
    ++mThisFrame.drawCalls;
    mThisFrame.triangles += triangles;
    mDevice->Draw(call);
}

void Renderer::EndFrame() {
    // Dropping the references lets meshes and materials be freed once nobody else holds them,
    // while the slots stay for the next frame.
    for (QueuedDraw& draw : std::span(mQueue).first(mQueuedCount)) {
        draw.mesh.reset();
        draw.material.reset();
        draw.properties.Clear();
    }
    mQueuedCount = 0;
    mView.reset();
    // The finished counts become last frame's, and the new ones start from zero.
    mLastFrame = std::exchange(mThisFrame, {});
}

}  // namespace qlor
