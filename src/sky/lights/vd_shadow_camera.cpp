/*
 * Ties a light's shadow map to the enabled state of the component that draws it. Enabling makes
 * the map before it registers with the manager, whose pass in each frame then switches the camera
 * by the state of the light and renews the matrix. UpdateTransforms needs a light to be set and
 * the map to be the camera's target still.
 */
#include "sky/lights/vd_shadow_camera.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/render/shading/shader.h"
#include "sky/lights/shadow_map.h"
#include "sky/lights/vd_lightsource_manager.h"

namespace qlor {

void VDShadowCamera::OnCreate() {
    shadowCamera = &Object().Get<Camera>();
    shadowCamera->clearMode = ClearMode::SolidColor;
    shadowCamera->order = kShadowCameraDepth;
    if (!castShadowMapShader) castShadowMapShader = &Shader::Find("Unlit/RenderShadowMapShader");
    shadowCamera->replacementShader = castShadowMapShader;
    shadowCamera->opaqueOnly = true;
    // The constructor takes the settings unchecked, so the initial light passes through the group
    // check here.
    SetLightsource(lightsource);
}

void VDShadowCamera::OnEnable() {
    InitializeShadowmap();
    // On whatever the light does; UpdateShadowCameraStatus switches it off again if the light is
    // dark.
    shadowCamera->SetEnabled(true);
    VDLightsourceManager::INSTANCE()->AddShadowCamera(*this);
}

void VDShadowCamera::OnDisable() {
    DestroyShadowmap();
    if (shadowCamera) shadowCamera->SetEnabled(false);
    if (const auto manager = VDLightsourceManager::INSTANCE()) manager->RemoveShadowCamera(*this);
}

void VDShadowCamera::SetLightsource(Handle<VDLightsource> light) {
    for (const auto& group : lightGroups) {
        // An empty handle skips the check, so a light can be taken away whatever the groups are.
        if (!light || std::ranges::count(light->lightGroups, group) > 0) continue;
        throw InvalidOperationError(
            "[VDShadowCamera] {0} lightgroup {1} is not contained in the lightgroups of the lightsource {2}", Name(),
            group->name, light->Name());
    }
    lightsource = std::move(light);
}

bool VDShadowCamera::isLightActive() const {
    if (!lightsource || !lightsource->IsRunning()) return false;
    const VDLightsource& light = *lightsource;
    // One channel above zero is enough: (0, 0, 0.2) shines. A NaN channel compares false and
    // counts as black.
    if (!(light.color.r > 0 || light.color.g > 0 || light.color.b > 0)) return false;
    return !light.IsSpot() || light.cone().IntersectsSphere(light.Object().PointToLocal(Object().Position()),
                                                            shadowCamera->orthographicSize);
}

bool VDShadowCamera::isShadowCamActive() const { return shadowCamera && shadowCamera->IsRunning(); }

void VDShadowCamera::UpdateShadowCameraStatus() { shadowCamera->SetEnabled(isLightActive()); }

void VDShadowCamera::UpdateTransforms() {
    if (!shadowMap) throw InvalidOperationError("[VDShadowCamera] {0} shadowmap is null", Name());
    if (shadowCamera->target != shadowMap) {
        throw InvalidOperationError("[VDShadowCamera] {0} camera target texture does not equal shadowmap", Name());
    }
    const SceneObject& light = lightsource->Object();
    // With the light at (0, 10, 0), the camera at the origin and no offset, the direction is (0,
    // -10, 0): straight down.
    Object().SetRotation(lightsource->IsSpot() ? LookRotation(Object().Position() - light.Position() + spotlightOffset)
                                               : light.Rotation());
    // Comes after the turn, because the matrix depends on the camera's new rotation.
    shadowMatrix = WorldToShadowMatrix(*shadowCamera);
}

void VDShadowCamera::InitializeShadowmap() {
    DestroyShadowmap();
    shadowMap = AttachShadowMap(*shadowCamera, shadowmapResolution, true, TextureFormat::Depth16);
}

void VDShadowCamera::DestroyShadowmap() {
    if (shadowCamera) shadowCamera->target = nullptr;
    shadowMap = nullptr;
}

}  // namespace qlor
