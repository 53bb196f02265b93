/*
 * Keeps a render texture at the requested size and shares it between a camera, which draws into
 * it, and the layers and materials that show it. The camera stays off until the first texture
 * exists.
 */
#include "ui/surface/overlay_camera.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void OverlayCamera::OnCreate() {
    mCamera = Object().Get<Camera>();
    mCamera->SetEnabled(false);
}

void OverlayCamera::OnUpdate() {
    const bool fits = mRenderTexture && mRenderTexture->Width() == width && mRenderTexture->Height() == height;
    if (fits || width == 0 || height == 0) return;

    mRenderTexture = std::make_shared<RenderTexture>(
        RenderTextureOptions{.width = width, .height = height, .depthBuffer = depthBuffer, .mipmaps = mipmap});
    mCamera->target = mRenderTexture;
    // The orthographic size is half the visible height: 540 for 1080 texels, so one unit covers
    // one texel.
    mCamera->orthographicSize = float(height) / 2;
    mCamera->SetEnabled(true);
    for (const Handle<CompositorLayer>& overlay : overlays) overlay->texture = mRenderTexture;
    for (const auto& material : materials) material->SetTexture(kMainTexture, mRenderTexture);
}

void OverlayCamera::OnDestroy() {
    if (!mRenderTexture) return;
    // Only a target that is still this texture is cleared, so one set by someone else survives.
    // The handles are checked because their objects may already be gone.
    if (mCamera && mCamera->target == mRenderTexture) {
        mCamera->target = nullptr;
        mCamera->SetEnabled(false);
    }
    for (const Handle<CompositorLayer>& overlay : overlays) {
        if (overlay && overlay->texture == mRenderTexture) overlay->texture = nullptr;
    }
    mRenderTexture = nullptr;
}

}  // namespace qlor
