/*
 * Runs a frame in a fixed order: it sorts the cameras, draws those with a target, then draws the
 * rest once for each eye. `Render` is the path that every camera takes, and it raises the camera's
 * events even when nothing is drawn. The layers are chosen once a frame, before the first eye, and
 * the underlay, overlay and hand-over steps all read that choice. The eyes' pictures outlive the
 * frame, which is what lets a screenshot read them afterwards.
 */
#include "engine/render/compositor.h"

#include <algorithm>
#include <chrono>

#include "engine/core/per_engine.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

const Keyword kFadeKeyword = "ENABLE_POSTPROCESSING";
const UniformId kFadeOpacity = "_PostprocessingOpacity";

/// The fade is at black, which hides all that the eyes' cameras would draw.
bool FadedOut() {
    // Without the keyword the opacity counts for nothing, so a 0 left behind in the globals hides
    // no picture.
    const Renderer& renderer = Renderer::Get();
    return renderer.globalKeywords.Has(kFadeKeyword) && renderer.globals.GetFloat(kFadeOpacity) <= 0;
}

/// Keeps `list` sorted, with an entry after those that equal it. Unlike a stable sort this never allocates.
template <class Entry>
void InsertInOrder(std::vector<Entry>& list, Entry entry, const auto& orderOf) {
    const auto place = std::ranges::upper_bound(list, orderOf(entry), {}, orderOf);
    list.insert(place, std::move(entry));
}

/// Listeners may switch cameras off while the frame is being drawn.
bool DrawsForEyes(const Handle<Camera>& camera) { return camera && camera->IsRunning() && !camera->target; }

View ViewOf(const Camera& camera, const Pose& pose, const Projection& projection, RenderTexture* target) {
    return {.pose = pose,
            .projection = projection,
            .target = target,
            .viewport = camera.viewport,
            .clearMode = camera.clearMode,
            .clearColor = camera.clearColor,
            .cullingMask = camera.cullingMask,
            .replacementShader = camera.replacementShader,
            .opaqueOnly = camera.opaqueOnly};
}

View TextureView(const Camera& camera) {
    return ViewOf(camera, camera.Object().ScenePose(), camera.GetProjection(), camera.target.get());
}

View EyeView(const Camera& camera, const Eye& eye, RenderTexture& picture) {
    // The eye's pose relative to the head is carried over to the camera's object. With the head at
    // x = 1 and an eye at x = 1.03, both unrotated, the offset is 0.03, so an unscaled, unrotated
    // object at x = 10 gives a view from x = 10.03.
    const Pose fromHead = Headset::Get().Head().Inverse() * eye.pose;
    const SceneObject& head = camera.Object();
    return ViewOf(camera, {head.PointToScene(fromHead.position), head.Rotation() * fromHead.rotation},
                  EyeProjection(eye, camera.nearPlane, camera.farPlane), &picture);
}

}  // namespace

Projection EyeProjection(const Eye& eye, float nearPlane, float farPlane) {
    const FieldOfView& edges = eye.fieldOfView;
    return {false, edges.left, edges.right, edges.down, edges.up, nearPlane, farPlane};
}

Image TakeScreenshot(const std::function<void()>& runFrame) {
    // This is a reference, so assigning to it switches the renderer itself; the copy below is what
    // restores the caller's mode. The full frame runs second because its pictures are the ones
    // read.
    DrawMode& mode = Renderer::Get().drawMode;
    const DrawMode usual = mode;
    for (DrawMode next : {DrawMode::TexturesOnly, DrawMode::Everything}) {
        mode = next;
        runFrame();
    }
    mode = usual;
    return Compositor::Get().Screenshot();
}

Compositor& Compositor::Get() { return PerEngine<Compositor>(); }

void Compositor::DrawFrame() {
    SortCameras();
    DrawTextures();
    DrawEyes();
    Renderer::Get().EndFrame();
}

Image Compositor::Screenshot() {
    if (mPictures.empty()) throw InvalidOperationError("No frame has been drawn yet");
    // The first picture sets the size for all. With two pictures 1000 wide the image is 2000 wide
    // and the second is pasted at x = 1000.
    const int width = mPictures.front()->Width();
    Image image(width * int(mPictures.size()), mPictures.front()->Height());
    for (int eye = 0; eye < std::ssize(mPictures); ++eye) {
        image.Paste(Renderer::Get().ReadPixels(*mPictures[eye]), eye * width, 0);
    }
    // Whatever alpha the drawing left in the pictures, the screenshot comes out opaque.
    for (Color32& pixel : image.pixels) pixel.a = 255;
    return image;
}

void Compositor::TimeCameras(bool on) {
    mTimesCameras = on;
    if (on) mCameraCosts.clear();
}

template <class Draw>
void Compositor::Timed(const std::string& name, Draw draw) {
    if (!mTimesCameras) return draw();
    Renderer& renderer = Renderer::Get();
    // Work that was queued earlier has to finish before the clock starts, or it would be charged
    // to this entry.
    renderer.GetDevice().Finish();
    const DrawStatistics before = renderer.ThisFrame();
    const auto start = std::chrono::steady_clock::now();
    draw();
    renderer.GetDevice().Finish();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;

    // Entries are matched by name alone, so cameras that share a name also share one sum.
    auto cost = std::ranges::find(mCameraCosts, name, &CameraCost::name);
    if (cost == mCameraCosts.end()) cost = mCameraCosts.insert(cost, {.name = name});
    cost->millis += spent.count();
    cost->drawCalls += renderer.ThisFrame().drawCalls - before.drawCalls;
    cost->triangles += renderer.ThisFrame().triangles - before.triangles;
}

template <class MakeView>
void Compositor::Render(Camera& camera, bool draw, MakeView makeView) {
    Renderer& renderer = Renderer::Get();
    // The previous camera is kept and put back at the end, so `mCurrent` is right again after a
    // nested call.
    Camera* const interrupted = std::exchange(mCurrent, &camera);
    camera.Guarded("preRender", camera.preRender);
    camera.Guarded("AnyPreRender", [&] { mAnyPreRender(camera); });

    const std::shared_ptr<RenderTexture> target = camera.target;  // A post-render listener may drop it.
    const auto render = [&] {
        if (draw) {
            camera.Guarded("Render", [&] {
                // The view is made only now, after the pre-render events, so a listener's changes
                // to the camera's pose or settings still count in this frame.
                renderer.BeginView(makeView());
                renderer.DrawScene();
                if (!target) DrawUnderlays(camera);
            });
        }
        // Raised before the effects and before `EndView`, so listeners find the picture without
        // effects and the view still open.
        camera.Guarded("postRender", camera.postRender);
        for (const std::shared_ptr<Material>& effect : camera.effects) {
            if (effect) renderer.ApplyEffect(*effect);
        }
    };
    Timed(camera.Name(), render);
    renderer.EndView();
    mCurrent = interrupted;
}

void Compositor::RenderOnce(Camera& camera) {
    // Drawing on request bypasses the sorted list, the fade and `onDemand`. It needs a target of
    // its own, since only an eye's pass supplies a picture to a camera without one.
    if (!camera.target) throw InvalidOperationError("Camera {0} has no target to render into", camera.Name());
    if (Renderer::Get().InView()) throw InvalidOperationError("Camera {0} can't render inside another", camera.Name());
    Render(camera, true, [&] { return TextureView(camera); });
}

void Compositor::SortCameras() {
    // Rebuilt each frame, so a changed order takes effect in the next one. Cameras of equal order
    // keep their sequence in `mCameras`.
    mSortedCameras.clear();
    for (Camera* camera : mCameras) {
        InsertInOrder<Handle<Camera>>(mSortedCameras, camera, [](const Handle<Camera>& entry) { return entry->order; });
    }
}

/// Every texture that a camera draws ends in what the eyes see, so at black none is drawn, and a request to draw one
/// waits for the fade to lift.
void Compositor::DrawTextures() {
    const bool drawing = Renderer::Get().IsDrawing() && !FadedOut();
    for (const Handle<Camera>& camera : mSortedCameras) {
        if (!camera->IsRunning() || !camera->target) continue;
        // The order of the operands matters. While nothing is drawn, `&&` stops before the
        // exchange and the request survives; otherwise the exchange comes first and uses up the
        // request, even for a camera that draws every frame.
        const bool draw = drawing && (std::exchange(camera->mRenderRequested, false) || !camera->onDemand);
        Render(*camera, draw, [&] { return TextureView(*camera); });
    }
}

void Compositor::DrawEyes() {
    Renderer& renderer = Renderer::Get();
    Headset& headset = Headset::Get();
    if (renderer.drawMode != DrawMode::Everything) return SkipEyes();
    const std::span<const EyeTarget> targets = headset.BeginDrawing();
    // A headset with a display but no targets has nothing to draw into this time. Without a
    // display the pictures are still drawn, so that a screenshot can read them.
    if (headset.HasDisplay() && targets.empty()) return SkipEyes();

    // Must come before the eyes are drawn, because the underlays are drawn within the cameras and
    // the overlays after them, both from this list.
    ChooseLayers();
    Device& device = renderer.GetDevice();
    const std::span<const Eye> eyes = headset.Eyes();
    mPictures.resize(eyes.size());
    for (size_t index = 0; index < eyes.size(); ++index) {
        // An eye that reports a size of 0 still gets a picture of 1 by 1.
        const int2 size = max(eyes[index].size, 1);
        Refit(mPictures[index],
              {.width = size.x, .height = size.y, .depthBuffer = true, .samples = device.Features().eyeSamples});
        DrawEye(eyes[index], *mPictures[index]);
        if (index < targets.size()) {
            Timed("compositing",
                  [&] { device.Present(*mPictures[index], targets[index].framebuffer, targets[index].encodesSrgb); });
        }
    }
    // `EndDrawing` is called only when there were targets to present into.
    if (targets.empty()) return;
    DescribeCompositedLayers();
    headset.EndDrawing(mCompositedLayers);
}

// Raises the events once for each camera, not once for each eye. As `draw` is false, the empty
// view is never asked for.
void Compositor::SkipEyes() {
    for (const Handle<Camera>& camera : mSortedCameras) {
        if (DrawsForEyes(camera)) Render(*camera, false, [] { return View(); });
    }
}

void Compositor::ChooseLayers() {
    const Headset& headset = Headset::Get();
    mShownLayers.clear();
    for (CompositorLayer* layer : mLayers) {
        const auto seesLayer = [&](const Handle<Camera>& camera) {
            return DrawsForEyes(camera) && HasLayer(camera->cullingMask, layer->Object().layer);
        };
        // The search runs from the back, so the camera with the highest order places the layer: if
        // those of order 0 and 5 both see it, the one of order 5 does.
        const auto camera = std::find_if(mSortedCameras.rbegin(), mSortedCameras.rend(), seesLayer);
        if (camera == mSortedCameras.rend() || !layer->texture || layer->opacity * headset.layerOpacity <= 0) continue;

        // Whatever fails this test is drawn as a mesh instead, by `DrawUnderlays` or
        // `DrawOverlays`.
        const bool composited =
            layer->type == LayerType::Overlay && !layer->atInfinity && headset.Composites(layer->shape);
        InsertInOrder(mShownLayers, {layer, *camera, composited},
                      [](const ShownLayer& shown) { return shown.layer->order; });
    }
}

void Compositor::DrawEye(const Eye& eye, RenderTexture& picture) {
    // A camera that clears the whole picture hides all that the cameras before it drew, and a fade at black all that
    // any of them would draw, so those only raise their events. While a flight loads behind the fade, frames drawn in
    // software then take as long as the loading does, and the wait for a steady frame rate ends with it.
    const auto clearsAll = [](const Handle<Camera>& camera) {
        return DrawsForEyes(camera) && camera->clearMode == ClearMode::SolidColor && camera->viewport == Viewport();
    };
    const auto last = std::ranges::find_if(mSortedCameras.rbegin(), mSortedCameras.rend(), clearsAll);
    const bool fadedOut = FadedOut();
    // The base of a reverse iterator lies one past its element, hence the step back. If B is the
    // last of A, B and C to clear everything, drawing starts at B and A only raises its events. At
    // black, the end of the list means that none draws.
    const auto first = fadedOut                        ? mSortedCameras.end()
                       : last == mSortedCameras.rend() ? mSortedCameras.begin()
                                                       : std::prev(last.base());
    // In these cases no camera that draws is sure to clear the whole picture, so the last frame's
    // would show through.
    if (fadedOut || last == mSortedCameras.rend()) Renderer::Get().Clear(picture, kBlack);

    for (auto camera = mSortedCameras.begin(); camera != mSortedCameras.end(); ++camera) {
        if (!DrawsForEyes(*camera)) continue;
        Render(**camera, camera >= first, [&] { return EyeView(**camera, eye, picture); });
    }
    Timed("compositing", [&] {
        // At black the picture has already been cleared, so the fade pass is left out. Overlays
        // come after the fade and are therefore not darkened by it.
        if (!fadedOut) DrawFade(picture);
        DrawOverlays(eye, picture);
    });
}

void Compositor::DrawFade(RenderTexture& picture) {
    if (!Renderer::Get().globalKeywords.Has(kFadeKeyword)) return;
    if (!mFade) mFade = MakeMaterial("engine/fade", RenderState::Flat(BlendMode::Multiply));
    Renderer::Get().Blit(nullptr, picture, *mFade);
}

void Compositor::DrawUnderlays(const Camera& camera) {
    for (const ShownLayer& shown : mShownLayers) {
        // Only the camera chosen for the layer draws it; otherwise two cameras that see it would
        // both do so.
        if (shown.layer->type == LayerType::Underlay && shown.camera == &camera) {
            shown.layer->DrawAsMesh(Headset::Get().layerOpacity);
        }
    }
}

void Compositor::DrawOverlays(const Eye& eye, RenderTexture& picture) {
    Renderer& renderer = Renderer::Get();
    for (const ShownLayer& shown : mShownLayers) {
        // The headset shows the composited ones itself, so drawing them here would show them
        // twice.
        if (shown.layer->type != LayerType::Overlay || shown.composited) continue;
        View view = EyeView(*shown.camera, eye, picture);
        // The view takes over the camera's clear mode, which could wipe the finished picture
        // beneath the overlay.
        view.clearMode = ClearMode::Nothing;
        renderer.BeginView(view);
        shown.layer->DrawAsMesh(Headset::Get().layerOpacity);
        renderer.EndView();
    }
}

void Compositor::DescribeCompositedLayers() {
    mCompositedLayers.clear();
    for (const ShownLayer& shown : mShownLayers) {
        // The cameras' events have run since the layers were chosen, so the texture is checked
        // again.
        if (!shown.composited || !shown.layer->texture) continue;
        mCompositedLayers.push_back(shown.layer->Describe(shown.camera->Object(), Headset::Get().Head()));
    }
}

}  // namespace qlor
