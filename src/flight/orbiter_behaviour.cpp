/*
 * Turns the parts on the orbiter's object into one playable flight, from setup through landing to
 * a filed score. Reinitialize builds a flight in a fixed order, because each step reads what the
 * one before it left: the score record, the origin, the navigation, then the tracked vehicle and
 * its corridor. After that PhysicsUpdate steps the model, OnUpdate handles the pilot, the visuals
 * and the score timer, and OnLateUpdate places the camera. Gear and contact handlers do not end
 * the flight themselves; they set a due time through showScoreIn, and TimeScore acts on it in a
 * later running frame. Until the first Reinitialize has made a navigation, PhysicsUpdate and
 * OnUpdate do nothing.
 */
#include "flight/orbiter_behaviour.h"

#include "app/application_main.h"
#include "app/overlays/info_overlay.h"
#include "app/pages/briefing.h"
#include "app/settings/data_binding.h"
#include "app/title_sequence.h"
#include "engine/headset/headset.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "flight/constants.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/hac.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_model.h"
#include "flight/physics/qlor_world.h"
#include "flight/replay/replay_ui.h"
#include "flight/score/score.h"
#include "flight/score/score_views.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "foundation/tween/simple_animation.h"
#include "sky/site_lighting.h"
#include "terrain/qlor_terrain.h"
#include "ui/camera/camera_switcher.h"
#include "ui/surface/ui_switcher.h"

namespace qlor {
namespace {

using Constants::MetersToFeet;
using Overlay = InfoOverlay::InfoOverlayType;
using Speedbrake = QlorSettings::Speedbrake;
using ChuteMode = AutoPilotConfiguration::CHUTE_AUTO_MODE;

constexpr float m2ft = MetersToFeet;
constexpr float ms2kts = 1.94384f;  ///< knots per m/s, for the touchdown's ground speed
constexpr float Newtons2Lbs = Constants::NewtonsToPounds;

constexpr float kTouchdownZoneFt = 4900;  ///< from the runway's centre back to the touchdown zone
// This delay and the two after it are simulated seconds, since showScoreIn adds them to
// QLorTime::SimulatedTime().
constexpr float kScoreAfterNoseContact = 3;
constexpr float kEndAfterCollision = 1;
constexpr float kEndAfterWheelsStop = 9;
constexpr float kScoreOverlaySeconds = 7;
constexpr int kWarmupFrames = 20;
constexpr float kCorridorDistance = 2000;  ///< m drawn ahead of the vehicle
const UniformId kDistance = "_Distance";

constexpr float kHandOverTime = 30;  ///< simulated s: the pilot takes over from the full autoland

QlorSettings& Settings() { return QlorSettings::Root(); }
// An automatic player gets no prompts, no score overlay and no controller input, but its landing
// is still timed and scored.
bool PlayerIsAuto() { return Settings().settings.player == QlorSettings::Player::AUTO; }
ApplicationMain* Application() { return ApplicationMain::INSTANCE().Get(); }

// Goes through the application controller when there is one; a scene without it still pauses, by
// writing the game state directly.
void Pause() {
    if (ApplicationMain* main = Application()) {
        main->SetPaused(true);
    } else {
        Settings().gameState = QlorSettings::SimState::SIMULATION_PAUSED;
    }
}

}  // namespace

OrbiterBehaviour::OrbiterBehaviour(Setup setup) : mSetup(std::move(setup)) {}

OrbiterBehaviour::~OrbiterBehaviour() = default;

void OrbiterBehaviour::OnCreate() {
    mOrbiterImpl = Object().Get<OrbiterModel>();
    ReplayUI::orbiterImpl() = mOrbiterImpl;
    mFixedNode = Object().Get<FixedPositionNode>();
    // Remembered before PlaceCameraRoot first moves the root, so that later offsets start from the
    // authored place.
    if (mSetup.vrCameraRoot) mCameraRootBase = mSetup.vrCameraRoot->LocalPosition();
    if (mSetup.StructureColliders) {
        for (Collider* collider : mSetup.StructureColliders->FindAllInTree<Collider>(Hidden::INCLUDE))
            mStructureColliders.emplace_back(collider);
    }
    // Subscribed once: every flight's Reinitialize would otherwise add the handlers again.
    UniversalWheelLandingGear& gear = mOrbiterImpl->Gear();
    gear.MainGearTouchdown.Add(Listener<>(this, &OrbiterBehaviour::OnMainGearTouchdown));
    gear.NoseGearTouchdown.Add(Listener<>(this, &OrbiterBehaviour::OnNoseGearTouchdown));
    gear.WheelsStop.Add(Listener<>(this, &OrbiterBehaviour::OnWheelsStop));
    // Kept in a member because OnDestroy has to hand the same listener back to remove it.
    mGameStateListener = Listener<SimState>(this, [this](SimState state) {
        if (state == SimState::SIMULATION_ENDED) ConfigureForReplay();
    });
    DataBinding::INSTANCE()->AddPropertyChangeListener<SimState>("gameState", mGameStateListener);
}

void OrbiterBehaviour::OnDestroy() {
    if (const auto binding = DataBinding::INSTANCE())
        binding->RemovePropertyChangeListener<SimState>("gameState", mGameStateListener);
}

Navigation& OrbiterBehaviour::CurrentNavigation() const {
    return mNavigation ? *mNavigation : throw NullReferenceError("{0} has no flight yet", Name());
}

// Starting a flight --------------------------------------------------------------------------------------------------

void OrbiterBehaviour::Reinitialize() {
    // With no site or runway set, the return comes before any state is touched, so an earlier
    // flight's score and navigation stay as they were.
    if (!RunwayCenterAndOrientation || !SceneWorldReference) {
        LogInfo("Orbiter init: no landing site yet");
        return;
    }
    // The score must exist before StartNavigation, which passes the navigation a pointer into it.
    StartFlightRecord();
    PlaceOriginAtSite();
    StartNavigation();
    TrackVehicle();
    DrawCorridor();
    StartEffects();

    mOrbiterImpl->inputChannels.AutoPilot = autopilot;
    // Holds until processInput clears it, at the hand-over time or at the first trigger press.
    // PhysicsUpdate copies the configuration to the model before each step, so changes made here
    // reach it there.
    autopilot.FullAutoland = true;
    QLorPhysics::INSTANCE()->doWarmup = true;
    // Any instrument failure takes the glideslope display away from the pilot; with OFF the
    // player's own choice stands.
    const auto failure = Settings().newFlight.approach.failures.instrumentFailure.Get();
    if (failure != QlorSettings::InstrumentFailure::OFF)
        Settings().settings.showGlideslope = QlorSettings::BooleanHideShow::HIDE;

    // Only arms the briefing: ShowPrompts holds it back until the physics warm-up is over.
    showBriefing = true;
    mWarmupFrameCount = kWarmupFrames;
    // Undoes ConfigureForReplay, which hid the corridor and the same HUDs when the previous flight
    // ended.
    if (GlideSlope) GlideSlope->Object().SetActive(true);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, mSetup.externalHuds.size()); ++i)
        mSetup.externalHuds[i]->SetActive(true);
}

void OrbiterBehaviour::StartFlightRecord() {
    // Makes the next OnUpdate start a fade-in for this flight.
    mScreenIsBlack = true;
    ScoreSheet::score() = nullptr;
    // A new object rather than a cleared one: the score sheet, the score overlay and the old
    // navigation may still share the last flight's.
    score = std::make_shared<Score>();
    score->Data.hacTurnAngle = HACTurnAngle;
    // The far-off due time keeps TimeScore idle until a gear or contact handler calls showScoreIn.
    mShowScoreTime = kNoScoreDue;
    mStopOnShowScore = false;
    mDebriefOnPause = false;
    mScoreComputed = false;
    mWheelsStopped = false;
}

void OrbiterBehaviour::PlaceOriginAtSite() {
    FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    const FixedPositionNode& site = SceneWorldReference->Get<FixedPositionNode>();
    // Puts scene coordinates near zero at the landing site while the navigation is set up;
    // TrackVehicle moves the origin on to the vehicle afterwards.
    frame.SetFixedOrigin(site.FixedPosition());
    const double3 geodetic = frame.geoid.EcefToGeodetic(frame.FixedOrigin());
    LogInfo("Orbiter init, fixed world origin tmp = {0}", geodetic);
    LogInfo("Landing site scene pos = {0}", SceneWorldReference->Position());
}

void OrbiterBehaviour::StartNavigation() {
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    // The geodetic vector holds longitude in x and latitude in y, which is why the plan below
    // takes y for the latitude.
    const double3 site = frame.geoid.EcefToGeodetic(SceneWorldReference->Get<FixedPositionNode>().FixedPosition());
    const FlightPlan plan{
        .hac = HAC::GetCurrentHAC(),
        .interceptAngle = HACTurnAngle,
        .shortApproach = Settings().debugSettings.shortApproach == QlorSettings::ON,
        .startDateTime = DateTime(Settings().newFlight.dateTime),
        .latitude = static_cast<float>(site.y),
        .longitude = static_cast<float>(site.x),
    };
    // The last argument is an aliasing shared pointer: it points at the score's Data but owns the
    // whole Score, so the data outlives a replaced `score` for as long as the navigation holds it.
    mNavigation = std::make_shared<Navigation>(plan, RunwayCenterAndOrientation->ScenePose(),
                                               std::shared_ptr<LandingData>(score, &score->Data));
    mNavigation->mAltitudeReference = mSetup.RadarAltitudeReference;
    mOrbiterImpl->InitializeFlight(mNavigation);
    LogInfo("Orbiter init, local pos = {0}", Object().Position());
}

void OrbiterBehaviour::TrackVehicle() {
    FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    // The vehicle's scene pose is turned into a planet-fixed one while the origin it was placed
    // against is still in force. Moving the origin first would convert the same numbers against
    // the wrong place.
    mFixedNode->SetFixedPosition(frame.ToFixed(Object().Position()));
    mFixedNode->SetFixedRotation(frame.sceneToFixedRotation * Object().Rotation());
    if (const auto worlds = Scene::Get().FindAll<QLorWorld>(Hidden::INCLUDE); !worlds.empty()) {
        worlds.front()->SetTrackingNode(mFixedNode);
    } else {
        // Without a world to follow the node, the origin is put on the vehicle directly.
        frame.SetFixedOrigin(mFixedNode->FixedPosition());
    }
    LogInfo("Orbiter init, fixed world origin now = {0}", frame.geoid.EcefToGeodetic(frame.FixedOrigin()));
    mOrbiterImpl->Gear().RunwayCenterline = RunwayCenterAndOrientation;
}

void OrbiterBehaviour::DrawCorridor() {
    if (!GlideSlope) return;
    SceneObject& corridor = GlideSlope->Object();
    corridor.SetPosition(RunwayCenterAndOrientation->Position());
    corridor.SetRotation(RunwayCenterAndOrientation->Rotation());
    for (const std::shared_ptr<Material>& material : GlideSlope->materials) {
        if (material) material->SetFloat(kDistance, kCorridorDistance);
    }
    // Needs the navigation of this flight, so the corridor is drawn only after StartNavigation.
    mNavigation->DrawGlideslope(*GlideSlope);
}

/// One pair of vortices serves every flight: the model's reset stops and clears them with all particle systems.
void OrbiterBehaviour::StartEffects() {
    mOrbiterImpl->Gear().InitParticleEffects(mSetup.dayParticleEffects.TouchdownOnConcrete, *SceneWorldReference);
    const EffectTemplate& vortex = mSetup.dayParticleEffects.WingtipVortex;
    // The left vortex stands for both: once it exists, a later flight skips making the pair.
    if (!vortex || mLeftVortex) return;
    const auto make = [&](SceneObject& anchor) {
        SceneObject& effect = vortex(anchor);
        // The spawned effect takes the wingtip's layer, so that cameras choosing by layer treat
        // the two alike.
        effect.layer = anchor.layer;
        return Handle<ParticleSystem>(effect.Find<ParticleSystem>());
    };
    mLeftVortex = make(*mSetup.LeftWingtip);
    mRightVortex = make(*mSetup.RightWingtip);
}

// The physics step ---------------------------------------------------------------------------------------------------

void OrbiterBehaviour::PhysicsUpdate(float deltaT) {
    if (!mNavigation) return;
    // The origin moves before anything reads a scene pose, so the runway pose on the next line and
    // the model's step share the same axes. The node still holds the place from before this step.
    FixedReferenceFrame::INSTANCE()->SetFixedOrigin(mFixedNode->FixedPosition());
    mNavigation->UpdateNavReference(RunwayCenterAndOrientation->ScenePose());
    OrbiterModel& model = *mOrbiterImpl;
    // Wind and automation are handed over before Simulate so that a change made during the frame
    // counts from this step on.
    model.inputChannels.Wind = Wind;
    model.inputChannels.AutoPilot = autopilot;
    model.Simulate(deltaT);
    UpdateHeadMotionCue(Time::FixedStep());
}

// The frame
// ------------------------------------------------------------------------------------------------------------

void OrbiterBehaviour::OnUpdate() {
    if (!mNavigation) return;
    if (mScreenIsBlack) mFadeIn = FadeIn();
    if (!PlayerIsAuto()) ShowPrompts();
    ReadButtons();
    // Read after the prompts and buttons, either of which may have paused the game; a pause then
    // stops the rest of this same frame.
    const SimState state = Settings().gameState;
    if (state != SimState::SIMULATION_RUNNING && state != SimState::REPLAY_RUNNING) return;
    EndWarmup();
    PoseSurfaces();
    SimOutput = mOrbiterImpl->outputChannels;
    ColourVortices();
    // A replay moves the surfaces and vortices from the model's outputs, but is neither scored nor
    // steered.
    if (state == SimState::REPLAY_RUNNING) return;
    TimeScore();
    // The state is read again because TimeScore may just have paused the flight.
    if (Settings().gameState == SimState::SIMULATION_RUNNING) processInput();
}

Task<> OrbiterBehaviour::FadeIn() {
    // Cleared before the wait, so that the frames passing during it do not start a second fade.
    mScreenIsBlack = false;
    co_await TitleSequence::WaitForConstantFramerate(20, 180);
    // Looked up after the wait rather than before it, as the application may have gone in the
    // meantime.
    if (ApplicationMain* main = Application())
        SimpleAnimation::NewAnimation(*main, "opacity", 1.0f, 0.5f, CURVE_LINEAR)->Start();
}

void OrbiterBehaviour::ShowPrompts() {
    const bool warm = !QLorPhysics::INSTANCE()->inWarmup();
    QlorSettings& model = Settings();
    // Onboarding comes before the flight's briefing and cancels it, so the player never gets both
    // at once. Saving the preference keeps it from returning at the next start.
    if (model.settings.showOnboardingAnimation == QlorSettings::ON && warm) {
        LogInfo("[Onboarding] showing onboarding screen");
        Pause();
        model.settings.showOnboardingAnimation = QlorSettings::OFF;
        model.SavePlayerPrefs();
        showBriefing = false;
    } else if (showBriefing && warm) {
        showBriefing = false;
        ShowBriefing();
    }
    const Speedbrake speedbrake = model.newFlight.approach.failures.speedbrake;
    mLastFlightStuckOpenSpeedbrake = speedbrake == Speedbrake::OPEN;
    mLastFlightStuckClosedSpeedbrake = speedbrake == Speedbrake::CLOSE;
    mLastFlightLateChute = autopilot.DeployChute == ChuteMode::LATE_DEPLOY;
}

/// Only the first flight with a failure after one without it is briefed.
void OrbiterBehaviour::ShowBriefing() {
    using Text = Briefing::BriefingText;
    QlorSettings& model = Settings();
    const Speedbrake speedbrake = model.newFlight.approach.failures.speedbrake;
    // The text is chosen before the application is told to show it, and the flight is paused
    // behind it.
    const auto brief = [&](Text text) {
        Briefing::briefingText() = text;
        if (ApplicationMain* main = Application()) main->showBriefing = true;
        Pause();
    };
    // The branches allow one briefing per flight, with the speed brake ahead of the chute. The
    // manual one depends on a saved preference instead of the last flight, so it is shown once and
    // then switched off for good.
    if (speedbrake == Speedbrake::MANUAL && model.settings.showManualSpeedbrake == QlorSettings::ON) {
        brief(Text::MANUAL_SPEEDBRAKE);
        model.settings.showManualSpeedbrake = QlorSettings::OFF;
        model.SavePlayerPrefs();
    } else if (speedbrake == Speedbrake::CLOSE && !mLastFlightStuckClosedSpeedbrake) {
        brief(Text::STUCK_CLOSE_SPEEDBRAKE);
    } else if (speedbrake == Speedbrake::OPEN && !mLastFlightStuckOpenSpeedbrake) {
        brief(Text::STUCK_OPEN_SPEEDBRAKE);
    } else if (autopilot.DeployChute == ChuteMode::LATE_DEPLOY && !mLastFlightLateChute) {
        brief(Text::LATE_CHUTE);
    }
}

void OrbiterBehaviour::ReadButtons() {
    ApplicationMain* main = Application();
    // Two only pauses here; while the game is already paused the press is left alone. The camera
    // button below works in a pause too, because OnUpdate calls this before checking the state.
    if (main && !main->Paused() && main->buttonTwoDown()) main->SetPaused(true);
    if (!Headset::Get().ActiveController().WentDown(Button::One)) return;
    const Handle<CameraSwitcher> cameras = CameraSwitcher::INSTANCE();
    if (!cameras) return;
    cameras->SetActiveCameraIndex(cameras->ActiveCameraIndex() + 1);
    // Asked after the switch, so the display matches the camera that has just become active.
    if (mSetup.ui)
        mSetup.ui->ToggleDisplay(cameras->ActiveCameraIsInternal() ? UiSwitcher::EUiDisplayMode::COCKPIT_VIEW
                                                                   : UiSwitcher::EUiDisplayMode::EXTERNAL_VIEW);
}

void OrbiterBehaviour::EndWarmup() {
    // Counts running or replayed frames, apart from the physics warm-up. From 20, the first 19
    // calls return below, the 20th reaches zero and releases the terrains, and later calls stop
    // here.
    if (mWarmupFrameCount <= 0) return;
    if (--mWarmupFrameCount > 0) return;
    for (QLorTerrain* terrain : Scene::Get().FindAll<QLorTerrain>()) {
        terrain->forceTextureLoad = false;
        terrain->maxTilesPerFrame = 64;
    }
    LogInfo("*** end force texture load ***");
}

void OrbiterBehaviour::PoseSurfaces() {
    // Elevons hinge about their local x axis and rudders about y; any other local rotation of
    // these objects is overwritten with zero.
    const OutputChannels& out = mOrbiterImpl->outputChannels;
    mSetup.LeftElevon->SetLocalEulerAngles({out.LeftElevonDeflection, 0, 0});
    mSetup.RightElevon->SetLocalEulerAngles({out.RightElevonDeflection, 0, 0});
    mSetup.LeftRudder->SetLocalEulerAngles({0, out.LeftRudderDeflection, 0});
    mSetup.RightRudder->SetLocalEulerAngles({0, out.RightRudderDeflection, 0});
}

/// A vortex shows above 100 m/s of airflow and 2.5° of angle of attack at the tip, fully from 125 m/s and 4.5°.
void OrbiterBehaviour::ColourVortices() {
    if (!mLeftVortex || !mRightVortex) return;
    // If either has stopped, both are started again, so the pair runs together after a model
    // reset.
    if (!mLeftVortex->IsPlaying() || !mRightVortex->IsPlaying()) {
        mLeftVortex->Play();
        mRightVortex->Play();
    }
    const OrbiterModel::WingtipData tips = mOrbiterImpl->Wingtips();
    const auto colour = [&](ParticleSystem& vortex, float alpha, float3 airflow) {
        const float speed = Clamp01((length(airflow) - 100) / 25);
        const float angle = Clamp01(std::abs(alpha) * 0.5f - 1.25f);
        // At 112.5 m/s and 3.5° both factors are 0.5, giving 0.5; with both at their full 1 the
        // product is 2. Either factor at zero hides the vortex.
        const float opacity = 2 * speed * angle;
        vortex.settings.startColor = Color{mParticleColor.x, mParticleColor.y, mParticleColor.z, opacity};
        // Positive opacity implies more than 100 m/s of airflow, so LookRotation never gets a zero
        // direction.
        if (opacity > 0) vortex.Object().SetLocalRotation(LookRotation(airflow, kUp));
    };
    colour(*mLeftVortex, tips.leftAoa, tips.leftAirflow);
    colour(*mRightVortex, tips.rightAoa, tips.rightAirflow);
}

void OrbiterBehaviour::TimeScore() {
    const float now = QLorTime::SimulatedTime();
    if (now <= mShowScoreTime) return;
    // Computed once at the first due frame; the flag then stays set for the debriefing and for any
    // later due time in the same flight.
    if (!mDebriefOnPause) computeScore();
    mDebriefOnPause = true;
    // The due time is left standing, so a flight resumed after its end is paused again in its next
    // running frame.
    if (mStopOnShowScore) {
        Pause();
        return;
    }
    // Tried in each frame of the window, so the score waits for another overlay to close. Nose
    // contact at 100 s makes it due at 103 s, and it is hidden in the first frame past 110 s.
    if (mSetup.infoOverlay && mSetup.infoOverlay->currentOverlay == Overlay::NONE && !PlayerIsAuto()) showScore();
    if (now > mShowScoreTime + kScoreOverlaySeconds) {
        if (mSetup.infoOverlay) mSetup.infoOverlay->HideOverlay();
        mShowScoreTime = kNoScoreDue;
    }
}

void OrbiterBehaviour::OnLateUpdate() {
    SampleSkyLight();
    PlaceCameraRoot();
}

/// The particles' light and the cockpit's directional ambient light, from the terrain's atmosphere at the origin.
void OrbiterBehaviour::SampleSkyLight() {
    // Searched again each frame until a terrain turns up. Until that terrain is initialised, the
    // particles keep their last colour.
    if (!mTerrain) {
        const std::vector<QLorTerrain*> found = Scene::Get().FindAll<QLorTerrain>();
        if (!found.empty()) mTerrain = found.front();
    }
    if (!mTerrain || !mTerrain->isInitialized()) return;
    std::array<float4, 4> ambient;
    mParticleColor = FlightdeckDirectionalAmbientLight::Sample(*mTerrain, Object(), ambient);
}

// The score
// ------------------------------------------------------------------------------------------------------------

void OrbiterBehaviour::showScoreIn(float seconds, bool stopSimulation) {
    // The earlier time wins: with a score due at 103 s, a crash at 101 s asks for 102 s, and its
    // stop flag replaces the former one.
    mShowScoreTime = std::min(mShowScoreTime, QLorTime::SimulatedTime() + seconds);
    mStopOnShowScore = stopSimulation;
}

void OrbiterBehaviour::computeScore() {
    if (mScoreComputed || !score) return;
    // Set before the work, so a second call cannot grade or file the same landing again.
    mScoreComputed = true;
    const ILandingGear::Loads loads = mOrbiterImpl->Gear().GetMaxGearLoad();
    // Loads go in before ComputeScore, in pounds-force, so that they are there when the landing is
    // graded. Publishing and filing follow, once the result is complete.
    score->MaximumGearLoad.MainLeft = loads.mainLeft * Newtons2Lbs;
    score->MaximumGearLoad.MainRight = loads.mainRight * Newtons2Lbs;
    score->MaximumGearLoad.Nose = loads.nose * Newtons2Lbs;
    score->ComputeScore();
    ScoreSheet::score() = score;
    ScoreInfo::score() = score;
    ++mScoresFiled;
    if (fileLanding) fileLanding(*score);
}

void OrbiterBehaviour::showScore() {
    if (mSetup.infoOverlay) mSetup.infoOverlay->ShowInfoOverlay(Overlay::SCORE_INFO);
}

// Reached through the game-state listener when the simulation ends.
void OrbiterBehaviour::ConfigureForReplay() {
    if (GlideSlope) GlideSlope->Object().SetActive(false);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, mSetup.externalHuds.size()); ++i)
        mSetup.externalHuds[i]->SetActive(false);
}

// What the gear and the physics world report -------------------------------------------------------------------------

void OrbiterBehaviour::OnMainGearTouchdown() {
    LogInfo("Main gear touchdown");
    const float3 v = mOrbiterImpl->Rigidbody().Velocity();
    // The radar altitude reference in the runway's own axes: x is the offset from the centreline,
    // z the distance past the runway's centre in the landing direction.
    const float3 p = RunwayCenterAndOrientation->PointToLocal(mSetup.RadarAltitudeReference->Position());
    auto& main = score->MaingearTouchdownDetails;
    main.Airspeed = mOrbiterImpl->outputChannels.EquivalentAirspeedKts;
    // Scene y points up, so the sign is turned to make a descent positive: -1 m/s becomes about
    // 3.28 ft/s.
    main.VerticalSpeed = -v.y * m2ft;
    main.Groundspeed = length(float2(v.x, v.z)) * ms2kts;
    // Zero at the touchdown zone, positive beyond it. A touchdown 1200 m before the centre has z =
    // -1200, about -3937 ft, which gives 963 ft.
    main.DistanceToTouchdownZone = p.z * m2ft + kTouchdownZoneFt;
    main.DistanceToCenterline = p.x * m2ft;
    LogInfo("Main gear touchdown, airspeed = {0} distance = {1}", main.Airspeed, main.DistanceToTouchdownZone);
}

void OrbiterBehaviour::OnNoseGearTouchdown() {
    LogInfo("Nose gear touchdown");
    auto& nose = score->NosegearTouchdownDetails;
    nose.Airsped = mOrbiterImpl->outputChannels.EquivalentAirspeedKts;
    // Turned into body axes first, so that x is the rate about the vehicle's own lateral axis
    // whatever its heading.
    nose.SlapdownPitchRate = Object().DirectionToLocal(mOrbiterImpl->Rigidbody().AngularVelocity()).x * kRadToDeg;
    nose.MaximumDistanceToCenterline = mOrbiterImpl->Gear().MaxDistanceToCenterline() * m2ft;
    // After a crash a stop is already pending; asking again with false would cancel it.
    if (!mStopOnShowScore) showScoreIn(kScoreAfterNoseContact, false);
}

void OrbiterBehaviour::OnWheelsStop() {
    // A wreck coming to rest is not a completed rollout, and the collision has already set the
    // flight's end.
    if (score->Data.groundCollision || score->Data.objectCollision) return;
    LogInfo("Wheels stop");
    mWheelsStopped = true;
    showScoreIn(kEndAfterWheelsStop, true);
}

/// The wheels' own contacts with the terrain are the landing, not a crash.
void OrbiterBehaviour::OnContact(const Contact& contact) {
    // Only the first collision of a flight counts, so a tumbling vehicle does not keep
    // rescheduling the end.
    if (!score || score->Data.groundCollision || score->Data.objectCollision) return;
    LogInfo("Crash");
    if (contact.other != terrainCollider) {
        score->Data.objectCollision = true;
        showScoreIn(kEndAfterCollision, true);
        LogInfo("Object collision");
    } else if (std::ranges::find(mStructureColliders, contact.own) != mStructureColliders.end()) {
        score->Data.groundCollision = true;
        showScoreIn(kEndAfterCollision, true);
        LogInfo("Ground collision");
    }
}

// The pilot's controls
// -------------------------------------------------------------------------------------------------

void OrbiterBehaviour::processInput() {
    if (PlayerIsAuto()) return;
    InfoOverlay* overlay = mSetup.infoOverlay.Get();
    // The hand-over happens once, as the flag is cleared inside. The controller help appears only
    // if no other overlay is open.
    if (autopilot.FullAutoland && QLorTime::SimulatedTime() > kHandOverTime) {
        if (overlay && overlay->currentOverlay == Overlay::NONE) overlay->ShowInfoOverlay(Overlay::CONTROLLER_INFO);
        autopilot.FullAutoland = false;
    }
    const Controller& controller = Headset::Get().ActiveController();
    // Taking the stick ends the autoland early and closes the help overlays, while a score on
    // display stays.
    if (controller.WentDown(Button::Trigger)) {
        autopilot.FullAutoland = false;
        if (overlay &&
            (overlay->currentOverlay == Overlay::CONTROLLER_INFO || overlay->currentOverlay == Overlay::CAMERA_INFO))
            overlay->HideOverlay();
    }
    InputChannels& input = mOrbiterImpl->inputChannels;
    mControls.ReadStick(controller, input);
    stickGrabbed = controller.IsHeld(Button::Trigger);
    // Posed after ReadStick, so the visible stick shows this frame's input.
    mSetup.Stick->SetLocalRotation(PilotControls::StickRotation(input));
    input.DeployGear = Headset::Get().Keys().WentDown(Key::G) || controller.WentDown(Button::Fire1);
    // With automatic speed brake the pilot's brake input is not read and the lever is not posed
    // here.
    if (autopilot.Speedbrake) return;
    // Takes real rather than simulated time, so the lever follows the hand at the same rate
    // whatever the simulation's pace.
    mControls.ReadSpeedbrake(controller, Time::RealDelta(), input);
    mSetup.BrakeLever->SetLocalRotation(PilotControls::LeverRotation(input));
}

void OrbiterBehaviour::UpdateHeadMotionCue(float deltaT) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(deltaT > 0)) return;
    // The velocity at the eye, not at the centre of mass, so the vehicle's rotation also
    // contributes to the cue.
    const float3 eyeVelocity = mOrbiterImpl->Rigidbody().PointVelocity(mSetup.vrCameraRoot->Position());
    const HeadMotionCue::Pose pose = mCue.Advance(eyeVelocity, Object().Rotation(), deltaT);
    mOrbiterImpl->ppovRotation = pose.rotation;
    mOrbiterImpl->ppovOffset = pose.offset;
    // The next step's HUD is drawn for the eye as it stands now: a frame of many steps (the warm-up) would otherwise
    // leave it the tilt of the cue behind until the frame's end.
    PlaceCameraRoot();
}

/// The root sits at the pilot's eye in the vehicle; the offsets are taken from there.
void OrbiterBehaviour::PlaceCameraRoot() {
    if (!mSetup.vrCameraRoot) return;
    if (Settings().settings.comfortLevel == QlorSettings::ComfortRating::MODERATE) {
        // Both branches start from the stored base, so offsets do not add up over repeated calls
        // in a frame.
        mSetup.vrCameraRoot->SetLocalPose({mCameraRootBase + mOrbiterImpl->ppovOffset, mOrbiterImpl->ppovRotation});
    } else {
        // Every other comfort level gets a fixed eye point, 2 cm down and 3 cm forward, and no
        // tilt from the cue.
        mSetup.vrCameraRoot->SetLocalPose({mCameraRootBase + float3(0, -0.02f, 0.03f), kNoRotation});
    }
}

}  // namespace qlor
