/*
 * Sets up cameras that draw shadow maps and publishes the maps and their matrices as renderer
 * globals. Two of the components own a map and hook their camera's preRender, so the matrix is
 * refreshed from the pose about to be drawn; the third only forwards the map that a
 * DirectionalLight hands to its callback.
 */
#include "sky/lights/directional_shadow_maps.h"

#include "engine/render/components/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shading/shader.h"
#include "sky/lights/shadow_map.h"

namespace qlor {
namespace {

const UniformId kShadowmap = "_Shadowmap";
const UniformId kWorldToShadowMatrix = "_WorldToShadowMatrix";
const UniformId kWorldLightDir = "_WorldLightDir";

const Shader& CasterShader(const Shader* chosen) {
    return chosen ? *chosen : Shader::Find("Unlit/RenderShadowMapShader");
}

}  // namespace

void VendralDirectionalLight::OnCreate() {
    if (shadowmapResolution < 1) {
        throw ArgumentError("The sun's shadow camera {0} needs a shadowmapResolution above 0, not {1}", Name(),
                            shadowmapResolution);
    }
    mCamera = &Object().Get<Camera>();
    // The resolved shader is also written back to the setting, so that is no longer null after
    // creation.
    mCamera->replacementShader = castShadowMapShader = &CasterShader(castShadowMapShader);
    mCamera->opaqueOnly = true;  // The casters are what an opaque material draws.
    mShadowmap = AttachShadowMap(*mCamera, shadowmapResolution, true);
}

void VendralDirectionalLight::OnEnable() { mCamera->preRender.Add({this, &VendralDirectionalLight::OnPreRender}); }

void VendralDirectionalLight::OnDisable() {
    if (mCamera) mCamera->preRender.Remove({this, &VendralDirectionalLight::OnPreRender});
}

void VendralDirectionalLight::OnPreRender() {
    // The rotation must be taken over before the matrices are read, or the published matrix and
    // light direction would belong to the previous pose.
    if (track) Object().SetRotation(track->Rotation());
    worldToShadowMatrix = WorldToShadowMatrix(*mCamera);
    // Camera space looks along -z, so its +z is the way back toward the light.
    const float4 toLight = inverse(mCamera->WorldToCameraMatrix()) * float4(0, 0, 1, 0);

    Renderer& renderer = Renderer::Get();
    renderer.globals.SetTexture(kShadowmap, mShadowmap);
    renderer.globals.SetMatrix(kWorldToShadowMatrix, worldToShadowMatrix);
    renderer.globals.SetVector(kWorldLightDir, float4(normalize(float3(toLight)), 0));
}

void RenderCustomShadowmap::OnCreate() {
    mCamera = &Object().Get<Camera>();
    mCamera->replacementShader = ReplacementShader = &CasterShader(ReplacementShader);
    // The matrix name is resolved once, here, so later changes to the string have no effect.
    // ShadowmapName is looked up on each enabling and disabling and must stay the same in between.
    mWorldToShadowMatrixUniform = WorldToShadowMatrixName;
}

void RenderCustomShadowmap::OnEnable() {
    mShadowmap = AttachShadowMap(*mCamera, ShadowmapResolution, false);
    Renderer::Get().globals.SetTexture(ShadowmapName, mShadowmap);
    mCamera->preRender.Add({this, &RenderCustomShadowmap::OnPreRender});
}

void RenderCustomShadowmap::OnDisable() {
    if (!mCamera) return;
    mCamera->preRender.Remove({this, &RenderCustomShadowmap::OnPreRender});
    mCamera->target = nullptr;
    // The global is cleared only if it still holds this map, so a map that something else has
    // since published under the name survives. The comparison needs mShadowmap, which is therefore
    // reset last.
    if (Renderer::Get().globals.GetTexture(ShadowmapName) == mShadowmap) {
        Renderer::Get().globals.SetTexture(ShadowmapName, nullptr);
    }
    mShadowmap = nullptr;
}

void RenderCustomShadowmap::OnPreRender() {
    Renderer::Get().globals.SetMatrix(mWorldToShadowMatrixUniform,
                                      WorldToShadowMatrix(*mCamera, kReversedShadowBiasMatrix));
}

void GetShadowmapFromLight::OnStart() {
    mLight = &Object().Get<DirectionalLight>();
    mLight->afterShadowMap.Add({this, &GetShadowmapFromLight::OnShadowMap});
}

void GetShadowmapFromLight::OnUpdate() {
    // Set every frame on whatever texture currently bears the name, since the light may hand over
    // a different one. Until the first map is published there is nothing to set.
    if (const auto map = Renderer::Get().globals.GetTexture(globalTextureName))
        map->sampling.filter = TextureFilter::Point;
}

void GetShadowmapFromLight::OnDestroy() {
    // mLight is assigned in OnStart, so it is empty if the component goes before it has started.
    if (mLight) mLight->afterShadowMap.Remove({this, &GetShadowmapFromLight::OnShadowMap});
}

void GetShadowmapFromLight::OnShadowMap(const std::shared_ptr<RenderTexture>& map) {
    Renderer::Get().globals.SetTexture(globalTextureName, map);
}

}  // namespace qlor
