#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace qlor {

class Camera;
class CompositorLayer;
class Material;
class RenderTexture;

struct OverlayCameraSettings {
    /// Texels. The texture follows in the next frame, and there is none while either is 0.
    int width = 0;
    int height = 0;
    bool mipmap = false;
    std::vector<Handle<CompositorLayer>> overlays = {};
    std::vector<std::shared_ptr<Material>> materials = {};
    bool depthBuffer = false;
};

/// Has the Camera on its object draw into a texture, and hands that to compositor layers and materials. An orthographic
/// camera is made to show one unit in each texel.
class OverlayCamera final : public Component, public OverlayCameraSettings {
public:
    using Setup = OverlayCameraSettings;

    explicit OverlayCamera(Setup setup = {}) : OverlayCameraSettings(std::move(setup)) {}

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::shared_ptr<RenderTexture> mRenderTexture;
    Handle<Camera> mCamera;
};

}  // namespace qlor
