#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/view/view.h"
#include "engine/scene/component.h"

namespace qlor {

class Material;

/// All of it may be changed at any time, even by a pre-render listener.
struct CameraSettings {
    /// Lower orders render first. Cameras with a target render before all that draw for the eyes.
    int order = 0;
    LayerMask cullingMask = kAllLayers;
    ClearMode clearMode = ClearMode::SolidColor;
    Color clearColor = kBlack;
    /// Metres. Depth is precise over any range, so one camera can hold both the cockpit and the planet.
    float nearPlane = 0.1f;
    float farPlane = 1000;

    /// Without a target the camera draws for the player's eyes, and the headset decides the field of view.
    std::shared_ptr<RenderTexture> target = {};
    Viewport viewport = {};
    float fieldOfView = 60;  ///< Vertical, in degrees.
    bool orthographic = false;
    float orthographicSize = 1;  ///< Half the height of the picture, in metres.
    /// The target is drawn only after `Camera::RequestRender`, and otherwise keeps its picture.
    bool onDemand = false;

    /// Draws everything with this shader, keeping each material's values and state, as for a shadow map.
    const Shader* replacementShader = nullptr;
    /// Leaves out the materials of the transparent queues.
    bool opaqueOnly = false;
    /// Full-screen materials that the finished picture passes through in turn. Each costs a copy of it.
    std::vector<std::shared_ptr<Material>> effects = {};
};

/// Looks along its object's +z, and renders late in every frame while it is running. For a camera that draws for the
/// eyes the object is the head (see `TrackedPose`), and scaling it moves the eyes apart.
class Camera : public Component, public CameraSettings {
public:
    using Setup = CameraSettings;

    explicit Camera(Setup setup = {}) : CameraSettings(std::move(setup)) {}

    /// Raised for each eye that is drawn, and once in a frame that is not drawn. Post-render listeners may call
    /// `Renderer::DrawNow`.
    Event<> preRender;
    Event<> postRender;
    /// Raised for every camera, after its own `preRender`.
    static Event<Camera&>& AnyPreRender();
    /// The camera that is rendering or raising its events, or null.
    static Camera* Current();
    /// The running camera that draws for the eyes and renders first, or null.
    static Camera* Main();

    /// Draws into the target now, whether or not the camera is enabled or the frame is drawn. Not from a post-render
    /// listener.
    void Render();
    /// Has an on-demand camera draw in the next frame that is drawn at all.
    void RequestRender() { mRenderRequested = true; }

    /// For the eyes, the first eye's.
    Projection GetProjection() const;
    /// With clip depth from -1 at the near plane to 1 at the far.
    float4x4 ProjectionMatrix() const { return GetProjection().Matrix(); }
    /// Camera space looks along -z.
    float4x4 WorldToCameraMatrix() const;

protected:
    void ListMembers(MemberSearch& members) override;

private:
    friend class Compositor;

    void OnEnable() override;
    void OnDisable() override;

    bool mRenderRequested = true;
};

}  // namespace qlor
