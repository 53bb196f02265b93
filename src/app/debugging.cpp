/*
 * Connects the developer settings to the things they drive, or pins those things to release
 * values, and then prepares the headset for the flight. OnCreate makes that choice once from
 * enableDebugging. Both branches use the same small handlers to reach the materials and the
 * headset, so a change to a handler affects both modes. Without a diagnostic display the component
 * switches itself off before the device is set up. Otherwise OnUpdate keeps writing the text,
 * using the frame rate that SetUpDevice chose and the air data that OnDateTime computed.
 */
#include "app/debugging.h"

#include "app/application_main.h"
#include "app/settings/data_binding.h"
#include "app/version.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "engine/headset/headset.h"
#include "engine/render/renderer.h"
#include "engine/render/shading/material.h"
#include "engine/time/time.h"
#include "flight/air/atmosphere.h"
#include "flight/sites/landing_site.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "platform/platform_service_plug.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

using GlobalActions = QlorSettings::GlobalActions;

// The setting called parallaxOffset ends up in the "_ParallaxBias" uniform, by way of
// OnParallaxOffset.
const UniformId kParallaxStrength = "_ParallaxStrength";
const UniformId kParallaxBias = "_ParallaxBias";
const UniformId kGamma = "_Gamma";
const char* const kSoftShadows = "VD_SOFT_SHADOWS";

/// The release values of the developers' switches.
constexpr float kReleaseParallaxStrength = 2.5f, kReleaseParallaxBias = -0.2f, kReleaseGamma = 0.4f;
constexpr int kHighTopFoveation = 4;

// The instance is dereferenced without a test, so a DataBinding has to exist before OnCreate runs
// with debugging enabled. The release branch doesn't need one.
DataBinding& Binding() { return *DataBinding::INSTANCE(); }

}  // namespace

Debugging::Debugging(Setup setup)
    : enableDebugging(setup.enableDebugging),
      debugRenderer(std::move(setup.debugRenderer)),
      debugText(std::move(setup.debugText)),
      UIMaterial(std::move(setup.UIMaterial)),
      flightdeckMaterial(std::move(setup.flightdeckMaterial)) {}

// This is only the default for Setup; a caller can pass another value for its own component.
bool Debugging::EnabledInBuild() { return QLOR_ENABLE_DEBUGGING; }

void Debugging::ToggleShaderKeyword(const std::string& keyword, bool enabled) {
    Renderer::Get().globalKeywords.Set(keyword, enabled);
    LogInfo("ShaderKeyword {0}: {1}", keyword, enabled ? "True" : "False");
}

void Debugging::OnCreate() {
    mMain = Object().Find<ApplicationMain>();
    // The settings are told which mode was chosen, whatever value they held before.
    QlorSettings::Root().debugSettings.enableDebugging = enableDebugging ? OffOn::ON : OffOn::OFF;
    if (enableDebugging) {
        ConnectDeveloperSettings();
    } else {
        ApplyReleaseValues();
    }
    // The settings are already connected or pinned by now, but the device is not set up: refresh
    // rate, physics step and terrain options stay as they were.
    if (!debugRenderer) {
        SetEnabled(false);
        return;
    }
    // These listeners come after the test above because OnShowDebugInfo uses debugRenderer without
    // checking it.
    if (enableDebugging) {
        Binding().AddPropertyChangeListener<OffOn>("debugSettings.showDebugInfo", {this, &Debugging::OnShowDebugInfo});
        Binding().AddPropertyChangeListener<float>("debugSettings.ppovX", {this, &Debugging::OnEyeX});
        Binding().AddPropertyChangeListener<float>("debugSettings.ppovY", {this, &Debugging::OnEyeY});
        Binding().AddPropertyChangeListener<float>("debugSettings.ppovZ", {this, &Debugging::OnEyeZ});
    } else {
        debugRenderer->SetActive(false);
    }
    SetUpDevice();
}

/// The listeners stay for the component's life.
void Debugging::ConnectDeveloperSettings() {
    if (ApplicationMain::INSTANCE()) {
        // This listener fills mAirData, from which the diagnostic text takes its temperature.
        Binding().AddPropertyChangeListener<std::int64_t>("newFlight.dateTime", {this, &Debugging::OnDateTime});
    }
    Binding().AddPropertyChangeListener<float>("debugSettings.parallaxStrength",
                                               {this, &Debugging::OnParallaxStrength});
    Binding().AddPropertyChangeListener<float>("debugSettings.parallaxOffset", {this, &Debugging::OnParallaxOffset});
    Binding().AddPropertyChangeListener<int>("debugSettings.foveatedRenderingLevel", {this, &Debugging::OnFoveation});
    Binding().AddPropertyChangeListener<float>("debugSettings.uiGamma", {this, &Debugging::OnGamma});
    Binding().AddPropertyChangeListener<OffOn>("debugSettings.flightdeckSoftShadows",
                                               {this, &Debugging::OnSoftShadows});
    Binding().AddActionListener(GlobalActions::CLEAR_STATS_ACHIEVEMENTS, {this, &Debugging::ClearStatsAndAchievements});
}

/// The stored settings keep their values; only what they would drive is set.
void Debugging::ApplyReleaseValues() {
    // The next three switches are overwritten in the model itself. The numbers after them go
    // straight to the handlers, so the stored parallax, foveation and gamma settings are not
    // touched.
    QlorSettings::DebugSettings& settings = QlorSettings::Root().debugSettings;
    settings.shortApproach = OffOn::OFF;
    settings.leaderboardTestData = OffOn::OFF;
    settings.overrideVeteran = OffOn::OFF;
    OnParallaxStrength(kReleaseParallaxStrength);
    OnParallaxOffset(kReleaseParallaxBias);
    ppovOffset() = float3(0);
    OnFoveation(kHighTopFoveation);
    OnGamma(kReleaseGamma);
    Renderer::Get().globalKeywords.Enable(kSoftShadows);
}

/// The lowest of the display's rates: the one that every device of the kind can hold. A display that lists none
/// keeps the rate it runs at.
void Debugging::SetUpDevice() {
    Headset& headset = Headset::Get();
    // This runs in both modes. In the release mode it repeats the level already set; with live
    // settings it gives the level to start from until OnFoveation sets another.
    headset.SetFoveationLevel(kHighTopFoveation);
    const std::vector<float> rates = headset.RefreshRates();
    // The empty list has to be caught first, because min_element would then return the end
    // iterator, which must not be dereferenced. With rates of 72, 80 and 90 the result is 72, and
    // the physics step becomes 1/72 s, about 13.9 ms.
    const float rate = rates.empty() ? headset.RefreshRate() : *std::ranges::min_element(rates);
    LogInfo("Setting target framerate to {0}", rate);
    Time::SetFixedStep(1 / rate);
    headset.SetRefreshRate(rate);
    headset.SetVerticalSyncCount(1);
    // The headset needs no ApplicationMain, so it is set up before this exit.
    if (!mMain) return;
    mMain->mFramerate = rate;
    if (mMain->terrain) {
        mMain->terrain->seedRadius = 2;
        mMain->terrain->useComputeShaders = true;
    }
}

/// The platform's copies first, then the statistics; nothing is saved here.
void Debugging::ClearStatsAndAchievements() {
    PlatformServicePlug::Reset();
    QlorSettings::Root().ClearStats();
}

void Debugging::OnUpdate() {
    // Time is added on every frame, before the early return, because the sum must cover all the
    // frames between two texts. If 16 frames took 0.222 s, the text shows 16 / 0.222, rounded to
    // 72.
    fpsCounter += Time::RealDelta();
    if (!debugText || !debugText->IsRunning() || Time::Frame() % kTextInterval != 0) return;
    const std::optional<float> battery = Headset::Get().BatteryTemperature();
    // A headset that reports no battery temperature shows "-". The air temperature is converted
    // from kelvin, so 288.15 is shown as 15.0C.
    debugText->text = Format("v{0}\nfps: {1}/{2}\nbatt temp: {3}\nTemp: {4}C", ApplicationVersion(),
                             std::lround(kTextInterval / fpsCounter), mMain ? mMain->mFramerate : 0.0f,
                             battery ? Format("{0:0.0}", *battery) : std::string("-"),
                             Format("{0:0.0}", mAirData.temperature - 273.15f));
    fpsCounter = 0;
}

void Debugging::OnDateTime(std::int64_t ticks) {
    // The instance is looked up anew, since the listener can be called after the one seen at
    // connection has gone.
    const Handle<ApplicationMain> main = ApplicationMain::INSTANCE();
    if (!main) return;
    const GeodeticPosition& place = *main->selectedLandingSite().Object().Get<FixedPositionNode>().initialPosition;
    mAirData = AtmosphereNRLMSISE::ComputeAirData(DateTime(ticks), float(place.latitude), float(place.longitude),
                                                  float(place.altitude));
}

void Debugging::OnParallaxStrength(float value) {
    // The materials are optional; without one the value is dropped and not kept for later.
    if (flightdeckMaterial) flightdeckMaterial->SetFloat(kParallaxStrength, value);
}

void Debugging::OnParallaxOffset(float value) {
    if (flightdeckMaterial) flightdeckMaterial->SetFloat(kParallaxBias, value);
}

void Debugging::OnFoveation(int level) { Headset::Get().SetFoveationLevel(level); }

void Debugging::OnGamma(float gamma) {
    if (UIMaterial) UIMaterial->SetFloat(kGamma, gamma);
}

void Debugging::OnSoftShadows(OffOn on) { ToggleShaderKeyword(kSoftShadows, on == OffOn::ON); }

void Debugging::OnShowDebugInfo(OffOn on) { debugRenderer->SetActive(on == OffOn::ON); }

}  // namespace qlor
