/*
 * Drives the planet seen behind the menus as a set of states, each entered and left through the
 * coroutines Activate and Deactivate. States move one shared PlanetView by tweening its reflected
 * members, and the view turns its centre and offset into the floating origin. A tween started
 * through Transition is cancelled when its state is left, while one started directly runs on. The
 * flight's state makes its large changes at zero opacity, both on entry and on exit.
 */
#include "app/planet_states.h"

#include "app/overlays/info_overlay.h"
#include "app/settings/data_binding.h"
#include "app/title_sequence.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/renderer.h"
#include "engine/sound/sound_source.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "foundation/task_utils.h"
#include "foundation/tween/simple_animation_manager.h"
#include "sky/astronomy.h"
#include "terrain/qlor_terrain.h"
#include "ui/camera/vr_camera_reorient_trigger.h"

namespace qlor {
namespace {

using BooleanOffOn = QlorSettings::BooleanOffOn;

constexpr float kTransitionSeconds = 2;
constexpr float kFadeSeconds = 0.5f;
/// The approach view: this far from the site, this high.
constexpr float kApproachViewDistance = 30'000;
// Over flat ground, 30 km out and 20 km up puts the site about 36 km away, some 34° below the
// horizontal.
constexpr double kApproachViewAltitude = 20'000;
/// The whole corridor is drawn while the settings are open.
constexpr float kWholeCorridorDistance = 10'000'000;

const Keyword kClouds = "CLOUDS";
const UniformId kDistance = "_Distance";

QlorSettings& Model() { return QlorSettings::Root(); }

// The animation comes back unstarted: the caller must pass it to Transition or call Start or
// StartTask on it.
SimpleAnimation::Ptr Tween(Reflected& target, std::string_view member, Value endValue, float seconds,
                           Curve curve = nullptr) {
    return SimpleAnimation::NewAnimation(target, member, std::move(endValue), seconds, curve);
}

}  // namespace

// The view ---------------------------------------------------------------------------------------------------------

void PlanetView::ListMembers(MemberSearch& members) {
    // The tweens below find these members by name, so a renamed string must change there too.
    // Going through the setters makes every step of a tween move the origin or turn the menus.
    members.Property("currentCenter", *this, &PlanetView::currentCenter, &PlanetView::SetCurrentCenter);
    members.Property("currentOffset", *this, &PlanetView::currentOffset, &PlanetView::SetCurrentOffset);
    members.Property("azimuth", *this, &PlanetView::azimuth, &PlanetView::SetAzimuth);
}

void PlanetView::SetCurrentCenter(const double3& center) {
    mCenter = center;
    UpdateOrigin();
}

void PlanetView::SetCurrentOffset(const float3& offset) {
    mOffset = offset;
    UpdateOrigin();
}

// The result includes the offset, since it is read from the origin itself and not from mCenter.
double3 PlanetView::OriginAsGeodetic() const {
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    return frame.geoid.EcefToGeodetic(frame.FixedOrigin());
}

// The offset is left as it is, so a caller that wants the view to come round must move
// "currentOffset" as well, as Reorient does.
void PlanetView::SetAzimuth(float degrees) {
    mAzimuth = degrees;
    mMain->vrCamera->Get<VrCameraReorientTrigger>().focusAzimuth = degrees;
    mMain->uiCylinder->SetLocalEulerAngles({0, degrees, 0});
}

void PlanetView::UpdateOrigin() {
    FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    const double3 center = frame.geoid.GeodeticToEcef(mCenter.x, mCenter.y, mCenter.z);
    const quaternion eastUpNorth = frame.geoid.LocalFrameRotationAt(center);
    // The offset is in the centre's own east, up and north axes and must be turned into
    // earth-fixed ones before it is added. For example, (0, 0, -30000) puts the origin 30 km south
    // of the centre.
    frame.SetFixedOrigin(center + double3(eastUpNorth * mOffset));
    const double3 geodetic = frame.geoid.EcefToGeodetic(center);
    mMain->astronomy->longitude = static_cast<float>(geodetic.x);
    mMain->astronomy->latitude = static_cast<float>(geodetic.y);
}

// The base ---------------------------------------------------------------------------------------------------------

PlanetState::PlanetState(ApplicationMain& main) : mMain(main) { View().ClearOffset(); }

// Finished tweens stay in the list until this point. The list is emptied before the cancelling
// starts, so a second call finds nothing to do.
Task<> PlanetState::Deactivate() {
    for (const SimpleAnimation::Ptr& animation : std::exchange(transitionAnims, {})) animation->Cancel();
    co_return;
}

void PlanetState::Transition(const SimpleAnimation::Ptr& animation) { transitionAnims.push_back(animation->Start()); }

void PlanetState::TweenMenuRotation(const quaternion& rotation, float seconds, Curve curve) {
    Transition(Tween(mMain->ui->Object(), "localRotation", rotation, seconds, curve));
}

// INTRO ------------------------------------------------------------------------------------------------------------

/// The tweens here are no entry transition: they run on when the state is left.
Task<> IntroState::Activate() {
    ApplicationMain& main = *mMain;
    // While the intro still runs, only the menu is placed, at once, and the view is left alone;
    // otherwise both glide to their places.
    if (main.IntroIsRunning()) {
        main.ui->Object().SetLocalEulerAngles({45, -90, 0});
    } else {
        Tween(View(), "currentCenter", kViewPos, kTransitionSeconds)->Start();
        Tween(main.ui->Object(), "localEulerAngles", float3(60, 0, 0), kTransitionSeconds)->Start();
    }
    Model().displayState.locationMarkers = BooleanOffOn::OFF;
    // Rings are traded for segments at an equal product: 16 × 256 here and 64 × 64 in Deactivate
    // are both 4,096.
    main.terrain->SetSkyMeshParameters({.rings = 16, .segments = 256, .horizonExponent = 6});
    main.terrain->renderMeshResolution = 8;
    Renderer::Get().globalKeywords.Enable(kClouds);
    main.sunRing->SetActive(false);
    co_return;
}

Task<> IntroState::Deactivate() {
    co_await PlanetState::Deactivate();
    ApplicationMain& main = *mMain;
    main.mIntroRotateSun = -1;
    main.terrain->SetSkyMeshParameters({.rings = 64, .segments = 64, .horizonExponent = 2});
    main.terrain->renderMeshResolution = 4;
    // The flag lives in the application controller, not in this state, so the listener is added on
    // the first departure only, however many intro states are made.
    if (!std::exchange(main.mTimeOfDayListenerAdded, true)) {
        DataBinding::INSTANCE()->AddPropertyChangeListener<QlorSettings::ApproachConfig::TimeOfDay>(
            "newFlight.approach.timeOfDay", {&main, &ApplicationMain::OnTimeOfDayChanged});
    }
    main.logo->Object().SetActive(true);
}

// SITE_SELECTION ---------------------------------------------------------------------------------------------------

Task<> SiteSelectionState::Activate() {
    ApplicationMain& main = *mMain;
    double2 sum{0};
    for (const ApplicationMain::SiteLocation& site : main.SiteLocations())
        sum += double2(site.longitude, site.latitude);
    // The divisor is at least 1, so an empty list gives (0, 0) instead of a division by zero. This
    // is a plain average of degrees, which suits sites that do not lie on both sides of the ±180°
    // meridian.
    const double2 mean = sum / double(std::max<std::size_t>(main.SiteLocations().size(), 1));
    mCenterViewpoint = {mean.x, mean.y, kViewAltitude};
    // The constructor cleared the offset without moving the origin. Making the origin's present
    // position the centre brings the two into agreement, so the tween starts from where the view
    // stands and does not jump.
    View().SetCurrentCenter(View().OriginAsGeodetic());
    main.sunRing->SetActive(true);
    Transition(Tween(View(), "currentCenter", mCenterViewpoint, kTransitionSeconds));
    TweenMenuRotation(FromEuler(60, 0, 0), kTransitionSeconds);
    mActive = true;
    co_await Seconds(1);
    // The state may have been left during the second's wait. Without this test the markers would
    // come on again after Deactivate had turned them off.
    if (mActive) Model().displayState.locationMarkers = BooleanOffOn::ON;
}

Task<> SiteSelectionState::Deactivate() {
    // Cleared before anything is awaited, so that an Activate still waiting sees it.
    mActive = false;
    co_await PlanetState::Deactivate();
    Model().displayState.locationMarkers = BooleanOffOn::OFF;
}

// Activate must have set the middle viewpoint first. An index outside the list throws from at(), a
// negative one included, as it becomes a huge unsigned number. With the middle at longitude -100
// and a site at -80, the view goes to -90 at an unchanged altitude.
void SiteSelectionState::SetLandingSite(int index) {
    const ApplicationMain::SiteLocation& site = mMain->SiteLocations().at(static_cast<std::size_t>(index));
    const double3 halfway{(mCenterViewpoint.x + site.longitude) / 2, (mCenterViewpoint.y + site.latitude) / 2,
                          kViewAltitude};
    Transition(Tween(View(), "currentCenter", halfway, kTransitionSeconds));
    TweenMenuRotation(FromEuler(60, 0, 0), kTransitionSeconds);
}

// SETTINGS ---------------------------------------------------------------------------------------------------------

SettingsState::SettingsState(ApplicationMain& main) : PlanetState(main), model(QlorSettings::Root()) {}

Task<> SettingsState::Activate() {
    // Saved before it is overwritten, because Deactivate puts this value back, whatever the
    // setting has become in between.
    mShowGlideslope = model.settings.showGlideslope;
    model.settings.showGlideslope = QlorSettings::BooleanHideShow::SHOW;
    mMain->glideslopeMaterial->SetFloat(kDistance, kWholeCorridorDistance);
    co_return;
}

Task<> SettingsState::Deactivate() {
    co_await PlanetState::Deactivate();
    model.settings.showGlideslope = mShowGlideslope;
}

// APPROACH_SELECTION and WEATHER_SELECTION -------------------------------------------------------------------------

float3 ApproachSelection::OffsetFacing(float azimuthDeg) {
    // The offset points away from the facing direction, so that the site lies ahead. Facing east,
    // at 90°, it is (-30000, 0, 0), which is 30 km west. Height stays 0 here because the centre's
    // altitude supplies it.
    const float a = glm::radians(azimuthDeg);
    return {-kApproachViewDistance * std::sin(a), 0, -kApproachViewDistance * std::cos(a)};
}

Task<> ApproachSelection::Activate() {
    co_await SettingsState::Activate();
    ApplicationMain& main = *mMain;
    // As in SiteSelectionState, the centre takes over the origin's position before the tweens
    // start. Centre and offset then move over the same time and arrive together.
    View().SetCurrentCenter(View().OriginAsGeodetic());
    const ApplicationMain::SiteLocation& site = main.SelectedSiteLocation();
    Transition(Tween(View(), "currentCenter", double3(site.longitude, site.latitude, kApproachViewAltitude),
                     kTransitionSeconds));
    Transition(Tween(View(), "currentOffset", OffsetFacing(View().azimuth()), kTransitionSeconds));
    TweenMenuRotation(kNoRotation, kTransitionSeconds);
    main.vrCamera->Get<VrCameraReorientTrigger>().TriggerReorientation.Add({this, &ApproachSelection::Reorient});
    main.sunRing->SetActive(true);
}

Task<> ApproachSelection::Deactivate() {
    co_await SettingsState::Deactivate();
    mMain->vrCamera->Get<VrCameraReorientTrigger>().TriggerReorientation.Remove({this, &ApproachSelection::Reorient});
}

/// These tweens are no entry transition: the view comes round even if the state is left meanwhile.
void ApproachSelection::Reorient(VrCameraReorientTrigger& /*sender*/, float angle) {
    LogInfo("Reorienting to angle {0}", angle);
    Tween(View(), "azimuth", angle, kTransitionSeconds)->Start();
    Tween(View(), "currentOffset", OffsetFacing(angle), kTransitionSeconds, CURVE_EASE_IN_OUT_CUBIC)->Start();
}

// GAME -------------------------------------------------------------------------------------------------------------

Task<> GameState::Activate() {
    ApplicationMain& main = *mMain;
    // The callback holds a handle and tests it, since the sound source may be gone by the time the
    // fade ends.
    if (SoundSource* music = main.Object().Find<SoundSource>(); music && music->IsPlaying()) {
        Tween(*music, "volume", 0.0f, 2, CURVE_LINEAR)->Start([music = Handle<SoundSource>(music)](SimpleAnimation&) {
            if (music) music->Stop();
        });
    }
    co_await Tween(main, "opacity", 0.0f, kFadeSeconds, CURVE_LINEAR)->StartTask();
    mMain->logo->Object().SetActive(false);
    co_await TaskUtils::WaitForNextFrame();
    // This also stops the tweens that no state's list holds, such as those of IntroState and
    // Reorient, which could otherwise go on moving the origin during the flight. It has to follow
    // the awaited fade, which is an animation itself.
    SimpleAnimationManager::Instance()->CancelAllAnimations();
    mMain->PrepareFlight();
    mMain->ui->uiRoot->SetActive(false);
    mMain->ui->HideMenu();
}

Task<> GameState::Deactivate() {
    co_await PlanetState::Deactivate();
    ApplicationMain& main = *mMain;
    // Reading the flag also clears it, so the earlier player is put back once for each time it was
    // set.
    if (std::exchange(main.mResetPlayer, false)) Model().settings.player = main.mPrevPlayer;
    main.infoOverlay->HideOverlay();
    co_await Tween(main, "opacity", 0.0f, kFadeSeconds, CURVE_LINEAR)->StartTask();
    // The reference is taken from the handle again after the wait, not carried across it.
    ApplicationMain& after = *mMain;
    Renderer::Get().globalKeywords.Enable(kClouds);
    after.terrain->enableShaderVariants = false;
    after.terrain->maxSkyGroups = 512;
    after.terrain->subdivideOnCoroutine = false;
    after.terrain->forceTextureLoad = false;
    after.gameScene->SetActive(false);
    // Reset while the menus are hidden, so that the page left open when the flight began ends unseen and showing the
    // menus starts each panel afresh: shown first, that page's hooks would run again and undo its settings. The
    // flight's own page, the pause menu or the debriefing the flight was left from, goes first.
    after.ui->HideMenu();
    after.ReinitAll();
    after.ui->uiRoot->SetActive(true);
    after.ui->ShowMenu(UiSwitcher::EUiDisplayMode::MAIN_MENU, after.ui->mainUi, 0);
    after.logo->Object().SetActive(true);
    // Opacity stays at 0 through this wait, so the reset scene is not shown before it ends. The
    // fade that follows is not awaited: the state counts as left while the menus are still
    // appearing.
    co_await TitleSequence::WaitForConstantFramerate(20, 180);
    Tween(*mMain, "opacity", 1.0f, kFadeSeconds, CURVE_LINEAR)->Start();
}

}  // namespace qlor
