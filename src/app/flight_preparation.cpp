// The flight's preparation, its restart and the quick flight's random choices.

#include <optional>

#include "app/application_main.h"
#include "app/settings/data_binding.h"
#include "app/twilight.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/core/random.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/time/time_zone.h"
#include "flight/orbiter_behaviour.h"
#include "flight/sites/landing_site.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "foundation/tween/simple_animation.h"
#include "sky/airfield/runway.h"
#include "sky/astronomy.h"
#include "terrain/qlor_terrain.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using Approach = QlorSettings::ApproachConfig::Approach;
using TimeOfDay = QlorSettings::ApproachConfig::TimeOfDay;
using WindSpeed = QlorSettings::WindSpeed;
using WindDirection = QlorSettings::WindDirection;
using Site = QlorSettings::NewFlight::LandingSite;
using ChuteMode = AutoPilotConfiguration::CHUTE_AUTO_MODE;

const Keyword kClouds = "CLOUDS";
constexpr float kRestartFadeSeconds = 0.5f;
constexpr double kRestartPause = 0.1;

QlorSettings& Model() { return QlorSettings::Root(); }
// The draws below assume a value from 0 to 1. Factors just under a whole number, such as 1.9999,
// keep even a draw of exactly 1 within the last choice after truncation.
float R() { return Random::Shared().Value(); }
float U(float low, float high) { return Random::Shared().Range(low, high); }
int Truncate(float x) { return static_cast<int>(x); }

/// Speed and gust in knots, turbulence 0..1, drawn in that order.
WindParameters DrawWindStrength(WindSpeed speed, float direction) {
    switch (speed) {
        case WindSpeed::CALM: return {.Direction = direction, .Speed = U(1, 2), .Gust = U(0, 0.1f), .Turbulence = 0};
        case WindSpeed::LIGHT: {
            // Speed and gust are drawn into variables first, then turbulence. Another order would
            // give other winds from the same random sequence.
            const float s = U(2, 5), g = U(1, 2);
            return {.Direction = direction, .Speed = s, .Gust = g, .Turbulence = U(0.1f, 0.2f)};
        }
        case WindSpeed::MODERATE: {
            const float s = U(5, 10), g = U(2, 5);
            return {.Direction = direction, .Speed = s, .Gust = g, .Turbulence = U(0.2f, 0.4f)};
        }
        // Nothing is drawn here: a severe wind has the same strength each time.
        case WindSpeed::SEVERE: return {.Direction = direction, .Speed = 20, .Gust = 10, .Turbulence = 1};
    }
    // A value outside the enumeration gets the direction only; the rest keeps its defaults.
    return {.Direction = direction};
}

/// Degrees from the site's north (its z) toward its east (x): the site's own frame, wherever the origin is.
float RunwayHeading(const SceneObject& site, const SceneObject& runway) {
    const float3 forward = site.DirectionToLocal(runway.Forward());
    // With x before z the angle is 0 along z and grows toward x: a forward of (0.5, 0, 0.866)
    // gives 30. The result lies between -180 and 180.
    return std::atan2(forward.x, forward.z) * kRadToDeg;
}

}  // namespace

// Copies the selected site, runway, wind and date from the settings into the vehicle, the terrain
// and the sky. It reads the settings only as they stand, so they must be final before the call.
void ApplicationMain::PrepareFlight() {
    if (!orbiter) {
        LogWarning("MAIN: there is no vehicle to prepare a flight for");
        return;
    }
    LandingSite& site = selectedLandingSite();
    const int runwayIndex = Model().selectedRunwayIndex.Get();
    // The index is tested before anything is written to the vehicle, so a bad one leaves the
    // earlier preparation as it was.
    if (runwayIndex < 0 || runwayIndex >= static_cast<int>(site.runways.size()))
        throw OutOfRangeError("Bad runway {0} at {1}", runwayIndex, site.Object().name);
    SceneObject& runway = site.runways[runwayIndex]->Object();
    OrbiterBehaviour& vehicle = *orbiter;
    vehicle.SceneWorldReference = site.Object();
    vehicle.RunwayCenterAndOrientation = runway;
    vehicle.HACTurnAngle = Model().newFlight.approach.hacTurnAngle;
    vehicle.GlideSlope = site.GlideslopeMesh();
    vehicle.terrainCollider = site.terrainCollider;

    const auto& wind = Model().newFlight.approach.wind;
    const WindDirection from = wind.direction;
    // The chosen direction counts from the runway, not from north, in steps of 45 degrees with a
    // scatter of half a step either way. A heading of 30 and a direction value of 2 with no
    // scatter give 30 + 180 + 90 = 300. The sum is not wrapped and can pass 360.
    const float direction =
        RunwayHeading(site.Object(), runway) + 180 + U(-22.5f, 22.5f) + 45 * static_cast<float>(from);
    vehicle.Wind = DrawWindStrength(wind.speed, direction);
    // Since the direction is relative to the runway, N and S blow along it; every other value,
    // diagonal ones included, counts as a crosswind.
    const bool crosswind = from != WindDirection::N && from != WindDirection::S;
    const bool strong = wind.speed == WindSpeed::MODERATE || wind.speed == WindSpeed::SEVERE;
    // Both conditions are needed: a light crosswind, or a severe wind from N, keeps the nominal
    // deployment.
    vehicle.autopilot.DeployChute = crosswind && strong ? ChuteMode::LATE_DEPLOY : ChuteMode::NOMINAL_DEPLOY;
    ApplyAutomationSettings();

    gameScene->SetActive(true);
    // The vehicle is reinitialised only after its site, runway, wind and chute mode have been set.
    vehicle.Reinitialize();
    SetPaused(false);
    terrain->maxSkyGroups = 16;
    terrain->maxTilesPerFrame = 1024;
    terrain->subdivideOnCoroutine = true;
    terrain->forceTextureLoad = true;
    sunRing->SetActive(false);
    Renderer::Get().globalKeywords.Disable(kClouds);
    terrain->enableShaderVariants = true;
    const GeodeticPosition& position = *site.Object().Get<FixedPositionNode>().initialPosition;
    terrain->cloudClearing = position.fixedPosition();
    // This is the sky's lasting position for the flight; OnTimeOfDayChanged moves it only for the
    // length of its search.
    astronomy->longitude = static_cast<float>(position.longitude);
    astronomy->latitude = static_cast<float>(position.latitude);
    astronomy->timeTicksUTC = Model().newFlight.dateTime;
    // The site's index is compared with the enumeration's number, so the two must keep the same
    // order.
    HudBehaviour::AutoDeclutterRunway() = site.LandingSiteIndex() != static_cast<int>(Site::WSSH);
}

/// A restart during a restart is ignored, and one whose flight is left during its fade is dropped.
Task<> ApplicationMain::RestartFlight(bool random) {
    if (!orbiter) {
        LogWarning("MAIN: there is no flight to restart{0}", random ? " at random" : "");
        co_return;
    }
    if (mRestarting) co_return;
    mRestarting = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{mRestarting};
    const Handle<ApplicationMain> self(this);
    // The view fades out before anything is reset, so the jump to the new start is not seen.
    co_await SimpleAnimation::NewAnimation(*this, "opacity", 0.0f, kRestartFadeSeconds, CURVE_LINEAR)->StartTask();
    co_await Seconds(kRestartPause);
    // The fade and the pause take several frames, so what was true at the call is tested again,
    // the vehicle included.
    if (!self || !InGame() || IsSwitching() || !orbiter) co_return;
    // The random choices go into the settings, which PrepareFlight reads below, so they must be
    // made first.
    if (random) RandomizeFlight();
    ReinitAll();
    // PrepareFlight reinitialises the vehicle once more, after giving it the new runway and wind.
    orbiter->Reinitialize();
    PrepareFlight();
    terrain->enableShaderVariants = true;
    SetPaused(false);
    if (const Handle<CameraSwitcher> cameras = CameraSwitcher::INSTANCE()) {
        // The camera is switched first, because the display mode is chosen from the camera that is
        // then active.
        cameras->SetActiveCameraIndex(CameraSwitcher::kCockpit);
        ui->ToggleDisplay(cameras->ActiveCameraIsInternal() ? UiSwitcher::EUiDisplayMode::COCKPIT_VIEW
                                                            : UiSwitcher::EUiDisplayMode::EXTERNAL_VIEW);
    }
}

// Draws a new flight into the settings without starting it. A user with no flights yet gets a
// fixed introduction instead: KSC, runway KSC33, by day, and not marked as random.
void ApplicationMain::RandomizeFlight() {
    QlorSettings& model = Model();
    auto& approach = model.newFlight.approach;
    const int flights = model.statisticStorage.numberOfFlightsTotal;
    approach.failures.instrumentFailure = QlorSettings::InstrumentFailure::OFF;
    approach.failures.speedbrake = approach.failures.speedbrakePreference.Get();
    approach.entryPoint = QlorSettings::ApproachConfig::EntryPoint::NOMINAL;
    // The draw gives 6 to 10, and the remainder turns that into 6, 7, 0, 1 or 2, so the values 3
    // to 5 don't occur. A draw of 0.5 gives 8, which becomes 0. Without the veteran options the
    // direction is N.
    approach.wind.direction =
        model.CheckVeteranOptions() ? static_cast<WindDirection>((Truncate(R() * 4.9999f + 6)) % 8) : WindDirection::N;
    approach.wind.speed = WindSpeed::CALM;
    approach.hacSide = static_cast<QlorSettings::ApproachConfig::HacSide>(Truncate(R() * 1.9999f));
    // The kind of approach stays; the call only draws a new turn angle for it.
    OnApproachChanged(approach.approach);

    // With a factor of 2.5, the values 0 and 1 each take 40 percent of the draws and 2 takes 20.
    int site = Truncate(R() * 2.5f);
    // The current site is drawn again once, not excluded. A site with a 40 percent share therefore
    // still repeats in 0.4 x 0.4 = 16 percent of cases.
    if (site == static_cast<int>(model.newFlight.landingSite.Get())) site = Truncate(R() * 2.5f);
    model.newFlight.landingSite = flights == 0 ? Site::KSC : static_cast<Site>(site);
    using NF = QlorSettings::NewFlight;
    // A runway is set for each of the three sites, whichever was drawn, so the settings fit
    // together if the site is changed later.
    model.newFlight.runwayEAFB = static_cast<NF::EafbRunway>(Truncate(R() * 1.9999f));
    model.newFlight.runwayKSC =
        flights > 0 ? static_cast<NF::KscRunway>(Truncate(R() * 1.9999f)) : NF::KscRunway::KSC33;
    model.newFlight.runwayWSSH = static_cast<NF::WsshRunway>(Truncate(R() * 1.9999f));
    // Goes back a whole number of days, up to a year, which varies the season but keeps the
    // present time of day. OnTimeOfDayChanged then moves the hour.
    model.newFlight.dateTime = Time::UtcNow().AddDays(-Truncate(R() * 366)).Ticks();

    TimeOfDay timeOfDay = TimeOfDay::DAY;
    // WSSH is flown by day only, and leaves the remembered time of day alone.
    if (model.newFlight.landingSite != Site::WSSH) {
        int t = Truncate(R() * 3.9999f);
        // As with the site, one second draw makes a repeat rarer: about 1 in 16 instead of 1 in 4.
        if (t == static_cast<int>(mPreviousRandomTimeOfDay)) t = Truncate(R() * 3.9999f);
        mPreviousRandomTimeOfDay = static_cast<TimeOfDay>(t);
        timeOfDay = flights == 0 ? TimeOfDay::DAY : static_cast<TimeOfDay>(t);
    }
    approach.timeOfDay = timeOfDay;
    // The handler reads the selected site and the stored date-time, so both have to be written
    // before this call.
    OnTimeOfDayChanged(timeOfDay);
    model.newFlight.isRandomFlight = flights > 0 ? QlorSettings::ON : QlorSettings::OFF;
}

void ApplicationMain::OnApproachChanged(Approach approach) {
    LogInfo("Approach changed to {0}", approach);
    auto& angle = Model().newFlight.approach.hacTurnAngle;
    // The two ranges lie on either side of 180 degrees, each ending 10 short of it, so the angle
    // alone tells the two kinds apart.
    switch (approach) {
        case Approach::FINAL: angle = 0; break;
        case Approach::STRAIGHT_IN: angle = U(30, 170); break;
        case Approach::OVERHEAD: angle = U(190, 330); break;
    }
}

void ApplicationMain::OnTimeOfDayChanged(TimeOfDay timeOfDay) {
    // Leaves the date-time as it is when no time of day is asked for.
    if (timeOfDay == TimeOfDay::UNSPECIFIED) return;
    LogInfo("Time of day changed to {0}", timeOfDay);
    const LandingSite& site = selectedLandingSite();
    const TimeZone zone(site.timezoneName);
    const DateTime stored(Model().newFlight.dateTime);
    // The stored date-time is UTC. The offset in force at that moment serves for the whole method,
    // to local time and back, so the two conversions cancel exactly.
    const std::int64_t offset = zone.RuleAt(stored).offsetTicks;
    const DateTime local = stored.AddTicks(offset);
    LogInfo("Local date-time {0}", local.ToString());

    // The sun's direction is the sky's for an observer at the site: the sky is moved there for the search and then
    // put back. The ground point is taken in the site's own axes, so the result does not depend on where the floating
    // origin happens to be.
    const GeodeticPosition& position = *site.Object().Get<FixedPositionNode>().initialPosition;
    const float3 S = Twilight::SamplePoint(FixedReferenceFrame::INSTANCE()->geoid, position.fixedPosition());
    const float skyLatitude = astronomy->latitude, skyLongitude = astronomy->longitude;
    astronomy->latitude = static_cast<float>(position.latitude);
    astronomy->longitude = static_cast<float>(position.longitude);
    // The function asks the sky at its moved position, so the searches must run before the
    // latitude and longitude are put back.
    const Twilight::SkyLight light = [&](std::int64_t utc) {
        return Twilight::LightAt(S, astronomy->GetSunDirection(utc));
    };

    const std::int64_t hour = local.TicksOfDay() / kTicksPerHour;
    // For a local time of 14:30 at an offset of -5 hours, this gives 14:30 - 14:30 + 5:00, so
    // local midnight is 05:00 UTC.
    const std::int64_t midnight = local.Ticks() - local.TicksOfDay() - offset;  // UTC
    std::optional<std::int64_t> chosen;                                         // local ticks
    // The search works in UTC, and its result is shifted to local ticks like the other cases. If
    // it finds nothing, chosen stays empty.
    const auto search = [&](Twilight::Kind kind, std::int64_t start) {
        if (const Twilight::Found found = Twilight::Search(kind, start, light); found.Any())
            chosen = found.At(R()) + offset;
    };
    switch (timeOfDay) {
        // Only the full hours are replaced, so the minutes stay. From 14:30 the shift is -4 to +1
        // hours, which gives 10:30 to 15:30 on the same day.
        case TimeOfDay::DAY: chosen = local.AddHours(static_cast<double>(10 - hour) + R() * 5.0).Ticks(); break;
        // The night begins on the evening before the stored date. From 14:30 the shift starts at
        // -16 hours, or 22:30 the day before; a draw of 0.5 makes it -13.5, which is 01:00.
        case TimeOfDay::NIGHT: chosen = local.AddHours(static_cast<double>(-hour - 2) + R() * 5.0).Ticks(); break;
        case TimeOfDay::DAWN: search(Twilight::Kind::DAWN, midnight); break;
        // Starts at local noon, so the morning's twilight lies behind the search.
        case TimeOfDay::DUSK: search(Twilight::Kind::DUSK, midnight + 12 * kTicksPerHour); break;
        case TimeOfDay::UNSPECIFIED: break;
    }
    astronomy->latitude = skyLatitude;
    astronomy->longitude = skyLongitude;
    if (!chosen) {
        LogInfo("No {0} on {1} at {2}: the date-time stays", timeOfDay, local.ToString(), site.Object().name);
        return;
    }
    LogInfo("New local date-time {0}", DateTime(*chosen).ToString());
    // Set before the date-time is written, so whatever reacts to that change already finds the
    // flag.
    dontResetTimeOfDay = true;
    Model().newFlight.dateTime = *chosen - offset;
}

// A user's own choices stay, and the onboarding animation is shown only before the first flight.
// For any other player the animation is on and the flight is made easy: no instrument failure,
// automatic speedbrake, full stability augmentation and a calm wind from N. Site, runway and date
// are not touched.
void ApplicationMain::OnPlayerChange(QlorSettings::Player player) {
    QlorSettings& model = Model();
    if (player == QlorSettings::Player::USER) {
        model.settings.showOnboardingAnimation =
            model.statisticStorage.numberOfFlightsTotal == 0 ? QlorSettings::ON : QlorSettings::OFF;
        return;
    }
    auto& approach = model.newFlight.approach;
    model.settings.showOnboardingAnimation = QlorSettings::ON;
    approach.entryPoint = QlorSettings::ApproachConfig::EntryPoint::NOMINAL;
    approach.failures.instrumentFailure = QlorSettings::InstrumentFailure::OFF;
    approach.failures.speedbrake = QlorSettings::Speedbrake::AUTO;
    model.settings.stabilityAugmentation = QlorSettings::StabilityAugmentation::FULL;
    approach.wind.direction = WindDirection::N;
    approach.wind.speed = WindSpeed::CALM;
}

}  // namespace qlor
