#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace qlor {

class Camera;

/// Read at creation.
struct DirectionalLightSettings {
    /// Metres: the map covers a square of twice this side round the light's object, and as far again before and
    /// behind it along the light.
    float shadowDistance = 50;
    int shadowResolution = 1024;
    LayerMask shadowCasters = kAllLayers;
};

/// Light from far away along its object's +z. Every frame, before the cameras that draw for the eyes, it draws the
/// shadow casters round its object into a depth map (0 nearest the light) and then raises `afterShadowMap` with it.
/// It lights nothing by itself: shaders that want it read what its listeners publish.
class DirectionalLight : public Component, public DirectionalLightSettings {
public:
    using Setup = DirectionalLightSettings;

    explicit DirectionalLight(Setup setup = {}) : DirectionalLightSettings(setup) {}

    /// Raised each time the map has been drawn, while the map is still the target being drawn.
    Event<const std::shared_ptr<RenderTexture>&> afterShadowMap;

    /// Exists from creation on.
    const std::shared_ptr<RenderTexture>& ShadowMap() const { return mShadowMap; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMapDrawn();

    Handle<Camera> mCamera;
    std::shared_ptr<RenderTexture> mShadowMap;
};

}  // namespace qlor
