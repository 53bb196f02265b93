/*
 * Owns the swapchains for the eyes and the extra layers, and builds the list of layers that ends a
 * frame. AcquireEyes hands out the images to draw in; Compose then mirrors one eye to the desktop,
 * releases both and lists underlays, eyes and overlays from back to front. The list refers to
 * structures kept in members, because xrEndFrame reads them after Compose has returned.
 */
#include "engine/headset/openxr/xr_compositor.h"

#include <algorithm>

namespace qlor::xr {

Compositor::Compositor(const Runtime& runtime) : mRuntime(runtime) {
    const auto list = [&](auto... arguments) {
        return xrEnumerateViewConfigurationViews(runtime.Instance(), runtime.System(), kStereo, arguments...);
    };
    const XrViewConfigurationView blank{XR_TYPE_VIEW_CONFIGURATION_VIEW};
    for (const XrViewConfigurationView& view : Enumerate("xrEnumerateViewConfigurationViews", list, blank)) {
        const int2 size(view.recommendedImageRectWidth, view.recommendedImageRectHeight);
        mEyes.emplace_back(runtime, size, runtime.Has().foveation);
    }
    // AcquireEyes indexes mTargets by eye, so the two counts must agree.
    if (mEyes.size() != mTargets.size()) throw Error("The headset has {0} views in stereo", mEyes.size());
    // The headset sets the pace, never the desktop's screen.
    runtime.DesktopWindow().SetSwapInterval(0);
}

void Compositor::SetFoveation(int level) {
    if (!mRuntime.Has().foveation) return;
    for (Swapchain& eye : mEyes) eye.SetFoveation(level);
}

std::span<const EyeTarget> Compositor::AcquireEyes() {
    for (std::size_t eye = 0; eye < mEyes.size(); ++eye) {
        mEyeImages[eye] = mEyes[eye].Acquire();
        mTargets[eye] = {.framebuffer = mEyeImages[eye].framebuffer, .encodesSrgb = mEyes[eye].EncodesSrgb()};
    }
    return mTargets;
}

std::span<const XrCompositionLayerBaseHeader* const> Compositor::Compose(const Frame& frame) {
    // Has to come first, as the eye's image may be read only until AddEyes releases it.
    Mirror();
    mList.clear();
    AddLayers(frame, LayerType::Underlay);
    AddEyes(frame);
    AddLayers(frame, LayerType::Overlay);
    // Drops the swapchains of layers that the game no longer passes. Those layers added nothing to
    // this frame's list, so no entry in it loses its structure.
    std::erase_if(mLayers, [](const auto& entry) { return !entry.second.isInUse; });
    for (auto& [id, layer] : mLayers) layer.isInUse = false;
    return mList;
}

void Compositor::Mirror() const {
    Window& window = mRuntime.DesktopWindow();
    if (!window.IsOnScreen() || window.IsMinimized()) return;
    const int2 size = window.Size();
    // Fills the window without distortion. For a 1000 x 500 window and a 2000 x 2000 eye the scale
    // is (0.5, 0.25) and the crop (1, 0.5): the full width and the middle half of the height.
    const float2 scale = float2(size) / float2(EyeSize(0));
    // An eye's picture in a linear format holds the curve already.
    mCopier.Copy({.texture = mEyeImages[0].texture,
                  .size = size,
                  .crop = scale / std::max(scale.x, scale.y),
                  .applySrgbCurve = mEyes[0].EncodesSrgb()});
    window.Show();
}

void Compositor::AddEyes(const Frame& frame) {
    for (std::size_t eye = 0; eye < mEyes.size(); ++eye) {
        // The runtime shows the image released last, so the release comes before the frame is
        // submitted.
        mEyes[eye].Release();
        mViews[eye] = {.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW,
                       .pose = frame.views[eye].pose,
                       .fov = frame.views[eye].fov,
                       .subImage = mEyes[eye].Latest()};
    }
    // Only with something behind them do the eyes blend by their alpha; otherwise they are shown
    // opaque. An underlay with no opacity is not in the list and does not count.
    const bool hasUnderlays = !mList.empty();
    mProjection = {.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION,
                   .layerFlags = hasUnderlays ? XR_COMPOSITION_LAYER_BLEND_TEXTURE_SOURCE_ALPHA_BIT : 0,
                   .space = frame.space,
                   .viewCount = static_cast<std::uint32_t>(mViews.size()),
                   .views = mViews.data()};
    Add(mProjection);
}

void Compositor::AddLayers(const Frame& frame, LayerType type) {
    for (const HeadsetLayer& layer : frame.layers) {
        if (layer.type == type && layer.texture != 0) AddLayer(frame, layer);
    }
}

void Compositor::AddLayer(const Frame& frame, const HeadsetLayer& source) {
    Layer& layer = mLayers[source.id];
    // Set before the opacity is tested, so that a layer faded out to nothing keeps its swapchain
    // for when it returns.
    layer.isInUse = true;
    const float opacity = source.tint.a * frame.layerOpacity;
    if (opacity <= 0) return;

    // A swapchain's images have a fixed size, so a texture of another size needs a new one.
    if (!layer.swapchain || layer.swapchain->Size() != source.textureSize) {
        layer.swapchain.emplace(mRuntime, source.textureSize);
    }
    // Opacity scales colour and alpha alike, as premultiplied blending needs: a tint of (1, 0.5,
    // 0) at opacity 0.5 gives the factor (0.5, 0.25, 0, 0.5).
    mCopier.Copy({.texture = source.texture,
                  .framebuffer = layer.swapchain->Acquire().framebuffer,
                  .size = source.textureSize,
                  .factor = float4(float3(source.tint), 1) * opacity,
                  .applySrgbCurve = !layer.swapchain->EncodesSrgb()});
    layer.swapchain->Release();

    // Fills in what both shapes share. The layer's pose is in tracking space and is taken to the
    // runtime's local space here.
    const auto place = [&](auto& shape) {
        shape.layerFlags = XR_COMPOSITION_LAYER_BLEND_TEXTURE_SOURCE_ALPHA_BIT;
        shape.space = frame.space;
        shape.subImage = layer.swapchain->Latest();
        shape.pose = ToXr(frame.fromTracking * source.pose);
        Add(shape);
    };
    // The width is measured along the arc: 2 wide at radius 4 gives an angle of 0.5 radians.
    if (source.shape == LayerShape::Cylinder) {
        layer.cylinder = {.type = XR_TYPE_COMPOSITION_LAYER_CYLINDER_KHR,
                          .radius = source.radius,
                          .centralAngle = source.size.x / source.radius,
                          .aspectRatio = source.size.x / source.size.y};
        place(layer.cylinder);
    } else {
        layer.quad = {.type = XR_TYPE_COMPOSITION_LAYER_QUAD, .size = {source.size.x, source.size.y}};
        place(layer.quad);
    }
}

}  // namespace qlor::xr
