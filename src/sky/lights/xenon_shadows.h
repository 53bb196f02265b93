#pragma once

#include <array>

#include "foundation/singleton.h"
#include "sky/lights/vd_shadow_camera.h"

namespace qlor {

using XenonLights = std::array<Handle<VDLightsource>, 2>;

/// Publishes the vehicle's shadows in the two floodlights to every shader: for each camera that is on, the keyword
/// "ENABLE_XENON_SHADOW0" or "1", the map `_XenonShadow0` or `1` and its entry of `_WorldToXenonShadowMatrix`.
class XenonShadows : public Component {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static Handle<XenonShadows> INSTANCE() { return Singleton<XenonShadows>::INSTANCE(); }

    /// Each camera must be in a light group, or nothing aims it.
    XenonShadows(VDShadowCamera& first, VDShadowCamera& second) : xenonShadowCameras{&first, &second} {}

    std::array<Handle<VDShadowCamera>, 2> xenonShadowCameras;

    void SetXenonLights(const XenonLights& xenonLights);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLightsourceUpdate();

    std::array<float4x4, 2> mWorldToXenonShadowMatrices{};
};

/// A runway's two floodlights. Those that were enabled last cast the vehicle's shadows.
class XenonLight : public Component {
public:
    explicit XenonLight(XenonLights xenonLights) : xenonLights(std::move(xenonLights)) {}

    XenonLights xenonLights;

private:
    void OnEnable() override;
};

}  // namespace qlor
