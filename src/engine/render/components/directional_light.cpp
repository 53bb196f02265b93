/*
 * Hangs an orthographic depth camera on a child object and turns that camera's post-render event
 * into the light's own. Enabling or disabling the light only switches the camera; the compositor
 * draws it with the others that have a target.
 */
#include "engine/render/components/directional_light.h"

#include <limits>

#include "engine/render/components/camera.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void DirectionalLight::OnCreate() {
    mShadowMap = std::make_shared<RenderTexture>(
        RenderTextureOptions{.width = shadowResolution, .height = shadowResolution, .format = TextureFormat::Depth24});
    // The lowest possible order sorts this camera ahead of higher ones, so the map is ready when
    // they draw. The near plane is negative: a distance of 50 covers depths from 50 behind the
    // object to 50 ahead.
    mCamera = &Object()
                   .AddChild("Shadow map")
                   .Add<Camera>({
                       .order = std::numeric_limits<int>::min(),
                       .cullingMask = shadowCasters,
                       .nearPlane = -shadowDistance,
                       .farPlane = shadowDistance,
                       .target = mShadowMap,
                       .orthographic = true,
                       .orthographicSize = shadowDistance,
                       .replacementShader = &Shader::Find("Unlit/RenderShadowMapShader"),
                       .opaqueOnly = true,
                   });
    mCamera->postRender.Add({this, &DirectionalLight::OnMapDrawn});
}

void DirectionalLight::OnEnable() { mCamera->SetEnabled(true); }

void DirectionalLight::OnDisable() {
    if (mCamera) mCamera->SetEnabled(false);
}

void DirectionalLight::OnMapDrawn() { afterShadowMap(mShadowMap); }

}  // namespace qlor
