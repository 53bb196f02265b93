#pragma once

#include <array>
#include <deque>
#include <map>
#include <span>

#include "engine/headset/headset.h"
#include "engine/headset/openxr/picture_copier.h"
#include "engine/headset/openxr/xr_swapchain.h"

namespace qlor::xr {

inline constexpr XrViewConfigurationType kStereo = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;

/// Owns the swapchains of the eyes and of the layers, and puts a frame's pictures together for the runtime. The window
/// on the desktop gets a copy of the left eye's.
class Compositor {
public:
    struct Frame {
        XrSpace space = XR_NULL_HANDLE;
        std::array<XrView, 2> views{};  ///< As they were drawn, in `space`.
        Pose fromTracking;              ///< Leads from tracking space to `space`.
        std::span<const HeadsetLayer> layers;
        float layerOpacity = 1;
    };

    explicit Compositor(const Runtime& runtime);

    int2 EyeSize(int eye) const { return mEyes[eye].Size(); }
    void SetFoveation(int level);

    std::span<const EyeTarget> AcquireEyes();
    /// Gives the eyes' pictures back and lists them with the layers, back to front. The list holds until the next call.
    std::span<const XrCompositionLayerBaseHeader* const> Compose(const Frame& frame);

private:
    struct Layer {
        std::optional<Swapchain> swapchain;
        XrCompositionLayerQuad quad{};
        XrCompositionLayerCylinderKHR cylinder{};
        bool isInUse = false;
    };

    void Mirror() const;
    void AddEyes(const Frame& frame);
    void AddLayers(const Frame& frame, LayerType type);
    void AddLayer(const Frame& frame, const HeadsetLayer& source);
    void Add(const auto& layer) { mList.push_back(reinterpret_cast<const XrCompositionLayerBaseHeader*>(&layer)); }

    const Runtime& mRuntime;
    PictureCopier mCopier;
    std::deque<Swapchain> mEyes;
    std::array<Swapchain::Image, 2> mEyeImages;
    std::array<EyeTarget, 2> mTargets;
    std::array<XrCompositionLayerProjectionView, 2> mViews{};
    XrCompositionLayerProjection mProjection{};
    std::map<std::uint64_t, Layer> mLayers;
    std::vector<const XrCompositionLayerBaseHeader*> mList;
};

}  // namespace qlor::xr
