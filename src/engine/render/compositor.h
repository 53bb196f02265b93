#pragma once

#include <memory>
#include <vector>

#include "engine/headset/headset.h"
#include "engine/render/image.h"
#include "engine/render/view/view.h"

namespace qlor {

class Camera;
class CompositorLayer;
class Material;

Projection EyeProjection(const Eye& eye, float nearPlane, float farPlane);

/// Makes a frame out of the running cameras and layers: first the cameras with a target; then, for each eye, the other
/// cameras, the fade and the overlays; and last it hands the eyes' pictures to the headset.
///
/// The fade is on while the global keyword "ENABLE_POSTPROCESSING" is, at the level of the global float
/// "_PostprocessingOpacity": 0 is black and 1 leaves the picture alone.
class Compositor {
public:
    static Compositor& Get();

    /// As much of the frame as `Renderer::drawMode` asks for.
    void DrawFrame();

    /// The eyes' pictures, side by side, as they were last drawn.
    Image Screenshot();

private:
    friend class Camera;
    friend class CompositorLayer;

    /// A layer that is shown in this frame, and the camera that places it.
    struct ShownLayer {
        Handle<CompositorLayer> layer;
        Handle<Camera> camera;
        bool composited;  ///< By the headset.
    };

    void RenderOnce(Camera& camera);
    void SortCameras();
    void DrawTextures();
    void DrawEyes();
    void SkipEyes();
    void ChooseLayers();
    void DrawEye(const Eye& eye, RenderTexture& picture);
    void DrawFade(RenderTexture& picture);
    void DrawOverlays(const Eye& eye, RenderTexture& picture);
    void DrawUnderlays(const Camera& camera);
    void DescribeCompositedLayers();
    /// Raises the camera's events, and between them draws the view that `makeView` gives, unless `draw` is false.
    template <class MakeView>
    void Render(Camera& camera, bool draw, MakeView makeView);

    std::vector<Camera*> mCameras;
    std::vector<CompositorLayer*> mLayers;
    uint64_t mLastLayerId = 0;
    Event<Camera&> mAnyPreRender;
    Camera* mCurrent = nullptr;

    std::vector<Handle<Camera>> mSortedCameras;
    std::vector<ShownLayer> mShownLayers;
    std::vector<HeadsetLayer> mCompositedLayers;
    std::vector<std::shared_ptr<RenderTexture>> mPictures;
    std::shared_ptr<Material> mFade;
};

/// What the player sees, whatever the renderer's draw mode. It calls `runFrame` twice, so that textures which are drawn
/// on every other frame are up to date.
Image TakeScreenshot(const std::function<void()>& runFrame);

}  // namespace qlor
