#pragma once

#include <memory>

#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace qlor {

class Camera;

struct CameraPassSettings {
    /// A full-screen material (its shader includes "engine/full_screen.glsl") that reads the picture as `_MainTex`.
    std::shared_ptr<Material> material = {};
};

/// While enabled, passes the finished picture of the `Camera` on its object through `material`, after the effects
/// that were there before it.
class CameraPass : public Component, public CameraPassSettings {
public:
    using Setup = CameraPassSettings;

    explicit CameraPass(Setup setup = {}) : CameraPassSettings(std::move(setup)) {}

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<Camera> mCamera;
    std::shared_ptr<Material> mAdded;
};

/// The camera's picture through a material.
class PostProcessing : public CameraPass {
public:
    using CameraPass::CameraPass;
};

/// The camera's picture through a material, which may blend over it or replace it.
class OverlayPostprocessingEffect : public CameraPass {
public:
    using CameraPass::CameraPass;
};

/// Marks a camera for overlay passes; it does nothing itself.
class OverlayPostprocessing : public Component {};

struct RenderToRenderTextureSettings {
    std::shared_ptr<RenderTexture> renderTexture = {};
    /// A full-screen material; its `_MainTex` is left unset.
    std::shared_ptr<Material> material = {};
    std::shared_ptr<Mesh> mesh = {};  ///< Not drawn: the material covers the whole texture.
};

/// Fills `renderTexture` with `material` once, before its first frame, whether or not frames are drawn.
class RenderToRenderTexture : public Component, public RenderToRenderTextureSettings {
public:
    using Setup = RenderToRenderTextureSettings;

    explicit RenderToRenderTexture(Setup setup = {}) : RenderToRenderTextureSettings(std::move(setup)) {}

private:
    void OnStart() override;
};

}  // namespace qlor
