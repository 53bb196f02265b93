/*
 * Hands the shadow maps of two cameras to the shaders. It runs on the manager's event, so the
 * matrices it copies are those of the current frame, while enabling a XenonLight moves both
 * cameras to that runway's lights.
 */
#include "sky/lights/xenon_shadows.h"

#include "engine/render/renderer.h"
#include "sky/lights/vd_lightsource_manager.h"

namespace qlor {
namespace {

const UniformId kMaps[] = {"_XenonShadow0", "_XenonShadow1"};
const Keyword kKeywords[] = {"ENABLE_XENON_SHADOW0", "ENABLE_XENON_SHADOW1"};
const UniformId kMatrices = "_WorldToXenonShadowMatrix";

}  // namespace

void XenonShadows::SetXenonLights(const XenonLights& xenonLights) {
    for (size_t i = 0; i < xenonLights.size(); ++i) xenonShadowCameras[i]->SetLightsource(xenonLights[i]);
}

void XenonShadows::OnEnable() {
    VDLightsourceManager::INSTANCE()->LightsourceUpdate.Add({this, &XenonShadows::OnLightsourceUpdate});
}

void XenonShadows::OnDisable() {
    if (const auto manager = VDLightsourceManager::INSTANCE()) {
        manager->LightsourceUpdate.Remove({this, &XenonShadows::OnLightsourceUpdate});
    }
}

void XenonShadows::OnLightsourceUpdate() {
    Renderer& renderer = Renderer::Get();
    for (size_t i = 0; i < xenonShadowCameras.size(); ++i) {
        const VDShadowCamera& camera = *xenonShadowCameras[i];
        // Set for a camera that is off too, which clears the keyword left from earlier frames.
        renderer.globalKeywords.Set(kKeywords[i], camera.isShadowCamActive());
        if (!camera.isShadowCamActive()) continue;
        mWorldToXenonShadowMatrices[i] = camera.shadowMatrix;
        renderer.globals.SetTexture(kMaps[i], camera.shadowMap);
    }
    // The entry of a camera that is off keeps its last matrix.
    renderer.globals.SetMatrices(kMatrices, mWorldToXenonShadowMatrices);
}

void XenonLight::OnEnable() {
    // XenonShadows is not created on demand, so without one this does nothing.
    if (const auto shadows = XenonShadows::INSTANCE()) shadows->SetXenonLights(xenonLights);
}

}  // namespace qlor
