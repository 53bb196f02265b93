#pragma once

#include <memory>

#include "engine/render/resources/texture.h"
#include "sky/lights/vd_lightsource.h"

namespace qlor {

class Camera;
class Shader;

struct VDShadowCameraSettings {
    /// May be empty until a light is handed over; the camera is off meanwhile.
    Handle<VDLightsource> lightsource = {};
    /// Each must be one of the light's.
    VDLightGroups lightGroups = {};
    int shadowmapResolution = 1024;
    const Shader* castShadowMapShader = nullptr;  ///< By default "Unlit/RenderShadowMapShader".
    /// Added to the line from a spot light to the camera, along which the camera looks. Scene axes.
    float3 spotlightOffset{0};
};

/// Draws the shadow map of one light with the orthographic `Camera` on its object, which it turns but never moves. The
/// `VDLightsourceManager` switches and aims it each frame.
class VDShadowCamera : public Component, public VDShadowCameraSettings {
public:
    using Setup = VDShadowCameraSettings;

    static constexpr int kShadowCameraDepth = -2000;

    explicit VDShadowCamera(Setup setup = {}) : VDShadowCameraSettings(std::move(setup)) {}

    /// Exists while the component is running. Its outermost texels are never drawn, so beyond its edge all is lit.
    std::shared_ptr<RenderTexture> shadowMap;
    /// From the scene to the map's texture coordinates and depth, each 0 to 1.
    float4x4 shadowMatrix{0};
    Handle<Camera> shadowCamera;

    /// Throws InvalidOperationError, and keeps the old light, if the new one lacks one of the camera's groups.
    void SetLightsource(Handle<VDLightsource> light);

    /// The light is running and not black, and a spot's cone reaches the sphere that the camera covers.
    bool isLightActive() const;
    bool isShadowCamActive() const;
    /// Switches the camera on exactly while the light is active.
    void UpdateShadowCameraStatus();
    /// Aims the camera along the light and renews `shadowMatrix`. Throws InvalidOperationError if the map is missing or
    /// is not the camera's target.
    void UpdateTransforms();

    void InitializeShadowmap();
    void DestroyShadowmap();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qlor
