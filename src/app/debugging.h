#pragma once

#include <memory>

#include "app/settings/qlor_settings.h"
#include "engine/core/per_engine.h"
#include "engine/scene/component.h"
#include "flight/air/air_data.h"

namespace qlor {

class ApplicationMain;
class CanvasText;
class Material;

/// The developers' switches and the device's set-up, on the application controller's object. Whether the switches
/// are live is decided once, when it is made, by the build (QLOR_ENABLE_DEBUGGING, off by default): live, the
/// developer settings reach the materials, the headset and the records; otherwise the release values apply and the
/// settings only keep what was stored. With a diagnostic display it then asks the display for its lowest refresh rate,
/// steps the physics at it, and writes the diagnostic text every sixteenth frame.
class Debugging final : public Component {
public:
    struct Setup {
        bool enableDebugging = EnabledInBuild();
        /// The diagnostic display; without it the component disables itself once the settings are connected.
        Handle<SceneObject> debugRenderer;
        Handle<CanvasText> debugText;
        std::shared_ptr<Material> UIMaterial, flightdeckMaterial;
    };

    static constexpr int kTextInterval = 16;  ///< frames

    explicit Debugging(Setup setup);

    /// Whether this build offers the developer settings.
    static bool EnabledInBuild();
    /// Switches a global shader keyword, and logs it.
    static void ToggleShaderKeyword(const std::string& keyword, bool enabled);
    /// Metres: the developers' offset of the pilot's eye point.
    static float3& ppovOffset() { return PerEngine<Statics>().ppovOffset; }

    const bool enableDebugging;
    Handle<SceneObject> debugRenderer;
    Handle<CanvasText> debugText;
    std::shared_ptr<Material> UIMaterial, flightdeckMaterial;
    /// Seconds of real time since the text was last written.
    float fpsCounter = 0;

private:
    using OffOn = QlorSettings::BooleanOffOn;

    struct Statics {
        float3 ppovOffset{0};
    };

    void OnCreate() override;
    void OnUpdate() override;

    void ConnectDeveloperSettings();
    void ApplyReleaseValues();
    void SetUpDevice();
    void ClearStatsAndAchievements();

    void OnDateTime(std::int64_t ticks);
    void OnParallaxStrength(float value);
    void OnParallaxOffset(float value);
    void OnFoveation(int level);
    void OnGamma(float gamma);
    void OnSoftShadows(OffOn on);
    void OnShowDebugInfo(OffOn on);
    void OnEyeX(float value) { ppovOffset().x = value; }
    void OnEyeY(float value) { ppovOffset().y = value; }
    void OnEyeZ(float value) { ppovOffset().z = value; }

    Handle<ApplicationMain> mMain;
    AirData mAirData;
};

}  // namespace qlor
