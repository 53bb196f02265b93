/*
 * Turns one step's flight readings into the HUD record and the cues for the call-outs. Build's
 * order matters: the modes come first because the declutter level and the cage feed the later
 * steps, then visibility, then the readings and the positions computed from them. Exceeded limits
 * come last, since they test finished readings and change visibilities already chosen. The cage,
 * the time of takeover, the gear-down time and the declutter level carry over from one step to the
 * next.
 */
#include "displays/hud/hud_config_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/names.h"
#include "flight/guidance/navigation.h"
#include "flight/qlor_time.h"

namespace qlor {
namespace {

using enum TAEM_PHASE;

constexpr float kUncageRate = 0.2f;  // per second
constexpr float kCssFlashSeconds = 3;
constexpr float kGearDownLegendSeconds = 5;
constexpr float kMaxGuidanceOffset = kHudRadius / 2;
constexpr float kMaxGlideslopeDots = 2;
constexpr float2 kCagedVelocityVector(0, -0.08748866f * kHudImageDistance);  // 5° below the boresight

constexpr float kOutlineHalfWidthFt = 164.04199f;
// Pairs each runway field of the record with its point in navigation feet, so PlaceRunway can fill
// them in one loop. The outline is centred on the origin and 15,000 ft long; both aim points lie
// on its centreline.
constexpr struct {
    float3 HudConfig::*point;
    float3 navigationFt;
} kRunwayPoints[] = {
    {&HudConfig::runwayHud0, {-kOutlineHalfWidthFt, 0, -7500}},
    {&HudConfig::runwayHud1, {kOutlineHalfWidthFt, 0, -7500}},
    {&HudConfig::runwayHud2, {kOutlineHalfWidthFt, 0, 7500}},
    {&HudConfig::runwayHud3, {-kOutlineHalfWidthFt, 0, 7500}},
    {&HudConfig::runwayHud4, {0, 0, -Glideslope::kAimPointFt}},
    {&HudConfig::runwayHud5, {0, 0, -Glideslope::kAimPointFt - Glideslope::xO}},
};

float2 VelocityVector(float3 bodyVelocity, float cage) {
    // Without forward speed the division below would be undefined or mirror the symbol, so the
    // caged position stands in.
    if (bodyVelocity.z <= 0) return kCagedVelocityVector;
    // Uncaged, a velocity of 100 forward and 10 down gives y = -0.1 * 8000 = -800 HUD units.
    return Lerp(float2(bodyVelocity) / bodyVelocity.z * kHudImageDistance, kCagedVelocityVector, cage);
}

float FeetPerGlideslopeDot(float altitudeFt) {
    // One dot is worth 125 ft up to an altitude of 5,000 ft, 1,312.5 ft at 7,500 and 2,500 ft from
    // 10,000 upwards.
    return std::clamp((altitudeFt - 5000) * 2375 / 5000 + 125, 125.0f, 2500.0f);
}

bool IsInWindow(float3 point) {
    // The depth test comes first, so points beside or behind the eye are rejected before the
    // division. A point 1000 ahead, 50 right and 300 below has tangents 0.05 and -0.3 and is
    // inside.
    return point.z > 1 && point.x / point.z > -0.28f && point.x / point.z < 0.1f && point.y / point.z > -0.46f;
}

void FlashIf(bool alarm, ElementVisibility& element) {
    // Only an element that is on can start flashing; a hidden one stays hidden even in an alarm.
    if (alarm && element == ElementVisibility::on) element = ElementVisibility::flash;
}

}  // namespace

void HudConfigBuilder::Build(const Inputs& inputs, float deltaT, HudCues& cues) {
    UpdateModes(inputs, deltaT);
    ChooseElements(inputs);
    CopyReadings(inputs);
    PlaceRunway(inputs.navToEye, cues);
    PlaceErrorCues(inputs.navigation, cues);
    ShowGearStatus(inputs);
    FlashExceededLimits(inputs.gearDeployed);
}

void HudConfigBuilder::UpdateModes(const Inputs& inputs, float deltaT) {
    const Navigation& nav = inputs.navigation;
    // min keeps the first moment without full autoland, as later steps only offer later times.
    // Engaging full autoland forgets it.
    mCssTime = inputs.fullAutoland ? Constants::Never : std::min(mCssTime, QLorTime::SimulatedTime());
    // With the runway flag set, 12,000 ft gives level 0, 9,000 ft level 1 and 3,000 ft level 2.
    // Without it, 9,000 ft stays at level 0.
    if (AutoDeclutter)
        DeclutterLevel = nav.AltitudeFt < 4000 ? 2 : nav.AltitudeFt < 9500 && AutoDeclutterRunway ? 1 : 0;
    // From PREFNL on, the cage runs from 1 to 0 in five seconds (1 / 0.2); in an earlier phase it
    // jumps back to 1.
    mVelocityCage = nav.mGuidance.taemPhase >= PREFNL ? std::max(0.0f, mVelocityCage - kUncageRate * deltaT) : 1;
}

void HudConfigBuilder::ChooseElements(const Inputs& inputs) {
    const Navigation& nav = inputs.navigation;
    const TAEM_PHASE phase = nav.mGuidance.taemPhase;
    const bool tapes = DeclutterLevel < 2;
    // The phase tests compare enumerator values, so they depend on the order of TAEM_PHASE.
    const bool onFinal = phase >= PREFNL && phase <= FLARE;
    const float now = QLorTime::SimulatedTime();
    HudConfig& hud = mHudConfig;

    // These assignments overwrite the last step's FLASH as well, so each alarm has to be raised
    // anew in every step.
    hud.showSpeedbrake = hud.showHorizon = hud.showBoresight = true;
    hud.showAltitudeTape = hud.showAirspeedTape = hud.showGlideslopeIndicator = tapes;
    hud.showNormalAcceleration = tapes && phase < PREFNL;
    hud.showDigitalAltitude = hud.showDigitalAirspeed = DeclutterLevel == 2 && !inputs.WOW;
    hud.showRunwayOverlay = DeclutterLevel == 0;
    hud.showCss = now >= mCssTime;
    // The legend flashes for three seconds after takeover and then stays steady. Under full
    // autoland it is off, and FlashIf leaves it so.
    FlashIf(now < mCssTime + kCssFlashSeconds, hud.showCss);
    hud.showPitchScales = tapes || (inputs.WOW && !inputs.WONG);
    hud.showTaemPhase = hud.showVelocityVector = !inputs.WOW;
    hud.showRolloutSpeed = inputs.WOW;
    hud.showGuidance = phase <= FLARE && !inputs.guidanceFailed;
    hud.showFlareIndicator = onFinal && nav.AltitudeFt < 5400 && nav.mGuidance.flareAngle > -30 * kDegToRad;
    hud.showOGSIndicator = onFinal && nav.AltitudeFt > Glideslope::yPreflare;
}

void HudConfigBuilder::CopyReadings(const Inputs& inputs) {
    const Navigation& nav = inputs.navigation;
    const TAEM_PHASE phase = nav.mGuidance.taemPhase;
    HudConfig& hud = mHudConfig;

    hud.velocityVector = VelocityVector(inputs.bodyVelocity, mVelocityCage);
    hud.velocityVectorIsCaged = mVelocityCage;
    hud.taemPhase = EnumName(IsOnHac(phase) ? HDG : phase);
    hud.roll = nav.BiasedAttitudeDirection.roll;
    hud.pitch = nav.BiasedAttitudeDirection.pitch;
    hud.altitude = nav.AltitudeFt;
    hud.altitudeIsRadar = nav.altitudeIsRadar;
    hud.airspeed = nav.EquivalentAirspeedKnots;
    hud.groundspeed = length(inputs.bodyVelocity) * Constants::MetersPerSecondToKtots;
    hud.rolloutSpeedIsGroundSpeed = inputs.WONG;
    hud.speedbrakeCommand = inputs.speedbrakeCommand;
    hud.speedbrakeActual = inputs.speedbrakeActual;
    hud.flareAngle = nav.mGuidance.flareAngle;
    hud.normalAcceleration = inputs.normalAcceleration / Constants::Gravity;
}

void HudConfigBuilder::PlaceRunway(const float4x4& navToEye, HudCues& cues) {
    for (const auto& [point, navigationFt] : kRunwayPoints) mHudConfig.*point = TransformPoint(navToEye, navigationFt);
    cues.overlayVisible = mHudConfig.showRunwayOverlay == ElementVisibility::on;
    cues.fieldInSight = IsInWindow(mHudConfig.runwayHud5);
}

void HudConfigBuilder::PlaceErrorCues(const Navigation& navigation, HudCues& cues) {
    const Guidance& guidance = navigation.mGuidance;
    HudConfig& hud = mHudConfig;
    // The factors turn the errors into tangents: 10 degrees of bank error gives 0.02 * 8000 = 160
    // HUD units sideways.
    const float2 offset =
        float2((guidance.unscaledBankCmd - hud.roll) * 0.002f, guidance.nzCommand * 0.01f) * kHudImageDistance;
    const float distance = length(offset);
    const bool offTheScale = distance > kMaxGuidanceOffset;
    if (hud.showGuidance == ElementVisibility::on) {
        // Shortens the offset to 669.375 units but keeps its direction. The distance is above that
        // limit here, so it cannot be 0.
        hud.guidance = offTheScale ? offset * (kMaxGuidanceOffset / distance) : offset;
        FlashIf(offTheScale, hud.showGuidance);
        cues.audioOnAndOn = distance < kHudRadius / 8;
        cues.audioOnTheHac = std::abs(hud.guidance.x) < kHudRadius / 4;
    }

    const float dots = navigation.mGlideslopeDelta / FeetPerGlideslopeDot(navigation.AltitudeFt);
    // The pointer stops at two dots, while the silence cue below uses the unclamped value: 3 dots
    // shows as 2 and still silences the call-outs.
    hud.glideslopeIndicator = std::clamp(dots, -kMaxGlideslopeDots, kMaxGlideslopeDots);
    cues.audioMustBeSilent = std::abs(dots) > kMaxGlideslopeDots || offTheScale;
}

void HudConfigBuilder::ShowGearStatus(const Inputs& inputs) {
    const float now = QLorTime::SimulatedTime();
    if (!inputs.gearDownAndLocked) {
        // Zero stands for "not locked down", so the time is taken once per lock and a later lock
        // shows the legend again.
        mGearDownTime = 0;
    } else if (mGearDownTime == 0) {
        mGearDownTime = now;
    }

    const auto show = [this](ElementVisibility visibility, const char* legend) {
        mHudConfig.showGearStatus = visibility;
        mHudConfig.gearStatus = legend;
    };
    // The first match wins, so below 300 ft the flashing warning takes precedence over the other
    // legends.
    if (inputs.navigation.AltitudeFt < 300 && !inputs.gearDeployed) {
        show(ElementVisibility::flash, "GEAR");
    } else if (inputs.gearDeployed && !inputs.gearDownAndLocked) {
        show(ElementVisibility::on, "/GR//");
    } else if (inputs.gearDownAndLocked && now < mGearDownTime + kGearDownLegendSeconds) {
        show(ElementVisibility::on, "GR-DN");
    } else {
        // Only the visibility changes; gearStatus keeps its last text.
        mHudConfig.showGearStatus = false;
    }
}

void HudConfigBuilder::FlashExceededLimits(bool gearDeployed) {
    HudConfig& hud = mHudConfig;
    // The limit drops from 350 to 322 once the gear is deployed. The digits are on only at
    // declutter level 2, so the tape gets no alarm here.
    FlashIf(hud.airspeed > (gearDeployed ? 322 : 350), hud.showDigitalAirspeed);
    FlashIf(hud.normalAcceleration < -1 || hud.normalAcceleration > 2.5f, hud.showNormalAcceleration);
}

}  // namespace qlor
