#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/headset/headset.h"
#include "engine/render/image.h"
#include "engine/render/view/view.h"

namespace qlor {

class Camera;
class CompositorLayer;
class Material;

/// What one camera, or the compositing after the cameras, cost over the frames since timing was switched on.
struct CameraCost {
    std::string name;
    double millis = 0;  ///< Of the processor's clock, waiting for the device before and after.
    int drawCalls = 0;
    int triangles = 0;
};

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

    /// Switched on, every drawn camera waits for the device before and after it and adds its cost to `CameraCosts`,
    /// which switching on empties. It slows a frame down, so it is for measuring only.
    void TimeCameras(bool on);
    /// In the order in which they were first drawn; the eyes' cameras add up both eyes. The fade, the overlays and the
    /// hand-over to the headset come last, as "compositing".
    std::span<const CameraCost> CameraCosts() const { return mCameraCosts; }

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
    /// Runs `draw`, adding its cost to the entry of that name when cameras are timed.
    template <class Draw>
    void Timed(const std::string& name, Draw draw);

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
    bool mTimesCameras = false;
    std::vector<CameraCost> mCameraCosts;
};

/// What the player sees, whatever the renderer's draw mode. It calls `runFrame` twice, so that textures which are drawn
/// on every other frame are up to date.
Image TakeScreenshot(const std::function<void()>& runFrame);

}  // namespace qlor
