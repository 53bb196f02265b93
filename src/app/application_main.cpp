#include "app/application_main.h"

#include "app/manual.h"
#include "app/overlays/info_overlay.h"
#include "app/planet_states.h"
#include "app/settings/data_binding.h"
#include "app/title_sequence.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/core/files.h"
#include "engine/headset/headset.h"
#include "engine/physics/collider.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/renderer.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"
#include "flight/orbiter_behaviour.h"
#include "flight/orbiter_model.h"
#include "flight/replay/replay_ui.h"
#include "flight/score/score.h"
#include "flight/sites/landing_site.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "foundation/layers.h"
#include "foundation/text/translation.h"
#include "sky/astronomy.h"
#include "terrain/qlor_terrain.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using SimState = QlorSettings::SimState;
using Player = QlorSettings::Player;

/// Where the floating origin waits for the titles: high over the Californian coast.
constexpr double3 kStartViewpoint{-118, 34, 500'000};
/// The fly-in ends where the main menu looks from (IntroState::kViewPos).
constexpr double kIntroStartHeight = 1'500'000;
constexpr float kIntroEarthRotation = -37.5f;

const Keyword kIntro = "INTRO";
const Keyword kEnablePostprocessing = "ENABLE_POSTPROCESSING";
const UniformId kIntroBlend = "_introBlend";
const UniformId kPostprocessingOpacity = "_PostprocessingOpacity";

QlorSettings& Model() { return QlorSettings::Root(); }
DataBinding& Binding() { return *DataBinding::INSTANCE(); }

/// Where each site lies, from its planet-fixed node.
ApplicationMain::SiteLocation LocationOf(const LandingSite& site) {
    const auto& position = site.Object().Get<FixedPositionNode>().initialPosition;
    if (!position) return {site.Object().name};
    return {site.Object().name, position->longitude, position->latitude};
}

/// A score is filed once: the landing when it is scored, a flight left before that (a bailout) when it is left.
void FileLandingOnce(Score& score) {
    if (score.scoreHasBeenFiled) return;
    LogInfo("Landing filed: {0} {1}, score {2}", score.Grading, score.Failure, score.NumericalScore);
    QlorSettings::Root().FileLanding(score);
}

bool AnySkipInputWentDown() {
    const Controller& controller = Headset::Get().ActiveController();
    return Headset::Get().Keys().WentDown(Key::Space) || controller.WentDown(Button::One) ||
           controller.WentDown(Button::Two) || controller.WentDown(Button::Trigger) ||
           controller.WentDown(Button::SecondaryTrigger);
}

}  // namespace

ApplicationMain::ApplicationMain(Setup setup) : ApplicationReferences(std::move(setup)) {}

ApplicationMain::~ApplicationMain() = default;

void ApplicationMain::ListMembers(MemberSearch& members) {
    members.Field("opacity", opacity);
    members.Field("overlayOpacity", overlayOpacity);
    members.Field("mIntroBlend", mIntroBlend);
    members.Field("mIntroRotateSun", mIntroRotateSun);
}

void ApplicationMain::OnCreate() {
    Singleton<ApplicationMain>::SetINSTANCE(this);
    mView = std::make_unique<PlanetView>(*this);
    // The sites are the scene's, in child order, which is the order of `NewFlight.LandingSite`.
    for (LandingSite* site : landingSitesRoot->FindAllInTree<LandingSite>(Hidden::INCLUDE)) {
        mSites.emplace_back(site);
        mLandingSites.push_back(LocationOf(*site));
    }
    Headset::Get().unmounted.Add({this, &ApplicationMain::OnHeadsetTakenOff});
    // Here rather than before the first frame, so that the head may be turned before any frame has run.
    Headset::Get().Recenter();
    if (Model().newFlight.dateTime == 0) Model().newFlight.dateTime = DateTime(2000, 6, 10, 3).Ticks();
    RegisterActions();
    RegisterListeners();
    ReplayUI::toggleReplayUi() = Listener<bool>(this, [this](bool on) { ToggleReplayUi(on); });
    opacity = 0;
    overlayOpacity = 1;
}

void ApplicationMain::OnDestroy() { Headset::Get().unmounted.Remove({this, &ApplicationMain::OnHeadsetTakenOff}); }

void ApplicationMain::RegisterActions() {
    const auto on = [this](GlobalActions action, auto handler) {
        Binding().AddActionListener(action, Listener<>(this, handler));
    };
    on(GlobalActions::PAUSE_GAME, [this] { SetPaused(true); });
    on(GlobalActions::RESUME_GAME, [this] { SetPaused(false); });
    on(GlobalActions::EXIT_TO_MAIN_MENU, [this] { ExitToMainMenu(); });
    on(GlobalActions::START_FLIGHT, [this] { StartFlight(); });
    on(GlobalActions::SET_TIME_TO_NOW, [] { Model().newFlight.dateTime = Time::UtcNow().Ticks(); });
    on(GlobalActions::ENTER_REPLAY, [this] { ToggleReplay(true); });
    on(GlobalActions::EXIT_REPLAY, [this] { ToggleReplay(false); });
    on(GlobalActions::RESTART_FLIGHT, [this] { RestartFromAction(false); });
    on(GlobalActions::QUICK_FLIGHT, [this] { QuickFlight(); });
    on(GlobalActions::RESTART_QUICK_FLIGHT, [this] { RestartFromAction(true); });
    on(GlobalActions::OPEN_MANUAL, [] { OpenManual(); });
    on(GlobalActions::AUTOLAND_DEMO, [this] { AutolandDemo(); });
}

void ApplicationMain::RegisterListeners() {
    using Speedbrake = QlorSettings::Speedbrake;
    Binding().AddPropertyChangeListener<Player>("settings.player", {this, &ApplicationMain::OnPlayerChange});
    Binding().AddPropertyChangeListener<QlorSettings::StabilityAugmentation>(
        "settings.stabilityAugmentation",
        {this, [this](QlorSettings::StabilityAugmentation value) {
             SetVehicleStabilityAugmentation(value == QlorSettings::StabilityAugmentation::FULL);
         }});
    Binding().AddPropertyChangeListener<Speedbrake>("newFlight.approach.failures.speedbrake",
                                                    {this, [this](Speedbrake value) {
                                                         if (value == Speedbrake::AUTO || value == Speedbrake::MANUAL) {
                                                             Model().newFlight.approach.failures.speedbrakePreference =
                                                                 value;
                                                         }
                                                         SetVehicleSpeedbrakeAutomatic(value != Speedbrake::MANUAL);
                                                     }});
    Binding().AddPropertyChangeListener<std::string>("achievementStorage.platformId",
                                                     {this, [](const std::string& id) {
                                                          LogInfo("[USERNAME] platformID={0}", id);
                                                          if (!id.empty()) Translation::Set(Player::USER, id);
                                                      }});
}

void ApplicationMain::OnStart() {
    pointerInput->SetEnabled(true);
    Binding().AddPropertyChangeListener<std::int64_t>("newFlight.dateTime",
                                                      {this, [this](std::int64_t ticks) {
                                                           astronomy->timeTicksUTC = ticks;
                                                           if (!dontResetTimeOfDay) {
                                                               Model().newFlight.approach.timeOfDay =
                                                                   QlorSettings::ApproachConfig::TimeOfDay::UNSPECIFIED;
                                                           }
                                                           dontResetTimeOfDay = false;
                                                       }});
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    FixedReferenceFrame::INSTANCE()->SetFixedOrigin(
        frame.geoid.GeodeticToEcef(kStartViewpoint.x, kStartViewpoint.y, kStartViewpoint.z));
    Renderer::Get().globalKeywords.Enable(kIntro);
    titleSequence->onComplete = [self = Handle<ApplicationMain>(this)] { self->OnTitlesComplete(); };
    Model().planetState = PlanetDisplayState::INTRO;
    Binding().AddPropertyChangeListener<PlanetDisplayState>("planetState", {this, &ApplicationMain::SetPlanetState});
    infoOverlay->HideOverlay();
    terrain->forceTextureLoad = false;
    if (Model().statisticStorage.numberOfFlightsTotal <= 0) {
        Model().statisticStorage.lastLandingGrade = QlorSettings::Statistics::kNoLandingYet;
    }
}

// The frame --------------------------------------------------------------------------------------------------------

void ApplicationMain::OnUpdate() {
    ApplyFade();
    ReadButtonTwo();
    if (IntroIsRunning()) {
        SkipTitlesOnInput();
        if (IntroIsRunning()) StepIntro();
    }
    AdvanceSkyClock();
}

void ApplicationMain::ApplyFade() {
    Headset::Get().layerOpacity = opacity * overlayOpacity;
    Renderer& renderer = Renderer::Get();
    renderer.globalKeywords.Set(kEnablePostprocessing, opacity != 1);
    if (opacity != 1) renderer.globals.SetFloat(kPostprocessingOpacity, opacity);
}

void ApplicationMain::ReadButtonTwo() {
    mButtonTwoDown = Headset::Get().ActiveController().WentDown(Button::Two);
    if (mButtonTwoDown) Binding().FireActionPerformed(GlobalActions::BACK_BUTTON_PRESSED);
}

void ApplicationMain::SkipTitlesOnInput() {
    if (!AnySkipInputWentDown()) return;
    LogInfo("Skipping the titles at intro blend {0}", mIntroBlend);
    titleSequence->Stop();
}

/// Flies from 1,500 km over the turning earth down to the main menu's view, turning the menus from the horizon.
void ApplicationMain::StepIntro() {
    const float blend = std::isnan(mIntroBlend) ? 1 : std::min(4 * mIntroBlend * mIntroBlend, 1.0f);
    Renderer::Get().globals.SetFloat(kIntroBlend, blend);

    FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    const float3 high(0, 0, static_cast<float>(frame.geoid.dimensions.x + kIntroStartHeight));
    reference->SetLocalEulerAngles({0, mIntroEarthRotation + 0.1f, 0});
    const double3 p1(reference->PointToScene(high));
    reference->SetLocalEulerAngles({0, mIntroEarthRotation, 0});
    const double3 p0(reference->PointToScene(high));

    const float3 heading = frame.fixedToSceneRotation * glm::normalize(float3(p1 - p0));
    const float3 look = ToEuler(LookRotation(heading));
    const quaternion earthAngles = FromEuler(35, look.y, look.z);
    ui->Object().SetLocalRotation(SlerpUnclamped(earthAngles, FromEuler(60, 0, 0), mIntroBlend));

    const double3 start = frame.geoid.EcefToGeodetic(p0);
    const double3 viewpoint = start + (IntroState::kViewPos - start) * double(mIntroBlend);
    astronomy->longitude = static_cast<float>(viewpoint.x);
    astronomy->latitude = static_cast<float>(viewpoint.y);
    frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(viewpoint.x, viewpoint.y, viewpoint.z));
}

void ApplicationMain::AdvanceSkyClock() {
    if (!(mIntroRotateSun >= 0)) return;
    const double ticks = double(Time::RealDelta()) * mIntroRotateSun * 3600 * double(kTicksPerSecond);
    astronomy->timeTicksUTC += static_cast<std::int64_t>(ticks);
}

// The intro and the titles -----------------------------------------------------------------------------------------

void ApplicationMain::StartIntro(const Timing& timing) {
    if (mIntroDidRun) return;
    controller->SetActive(false);
    laserTarget->SetActive(false);
    cylinderCollider->SetEnabled(false);
    planetCamera->cullingMask = MaskOf(Layers::kScenery);
    mIntroDidRun = true;
    astronomy->init = true;
    mIntroEarthRotation = kIntroEarthRotation;
    mIntroBlend = 0;
    astronomy->timeTicksUTC = DateTime(2000, 8, 27, 20).Ticks();
    mIntroRotateSun = 0;
    terrain->SetEnabled(true);
    uiCylinder->SetLocalPosition({0, 0, 2});
    mIntroAnimtations = {
        SimpleAnimation::NewAnimation(*this, "mIntroBlend", 1.0f, 80, CURVE_EASE_IN_OUT_SINE, timing)->StartAt(0),
        SimpleAnimation::NewAnimation(*this, "mIntroRotateSun", 0.0625f, 60, CURVE_EASE_IN_OUT_CUBIC, timing)
            ->StartAt(5),
        SimpleAnimation::NewAnimation(*this, "opacity", 1.0f, 8, CURVE_EASE_IN_OUT_SINE, timing)->Start(),
    };
}

void ApplicationMain::OnTitlesComplete() {
    overlayOpacity = 0;
    ui->ShowMenu(UiSwitcher::EUiDisplayMode::MAIN_MENU, ui->mainUi, 0);
    // The tweens take their end values; one more step of the fly-in puts the view where they leave it, over the main
    // menu's daylit side of the planet, instead of where the titles ended.
    const bool flyingIn = IntroIsRunning();
    for (const SimpleAnimation::Ptr& animation : std::exchange(mIntroAnimtations, {})) animation->Terminate();
    if (flyingIn) StepIntro();
    controller->SetActive(true);
    laserTarget->SetActive(true);
    cylinderCollider->SetEnabled(true);
    // The fly-in shows the planet alone; the menus add the sites' markers, the corridor and the sun's ring to it.
    planetCamera->cullingMask = MaskOf(Layers::kScenery, Layers::kMarkers);
    SimpleAnimation::NewAnimation(*this, "overlayOpacity", 1.0f, 1)->Start();
    Binding().AddPropertyChangeListener<QlorSettings::ApproachConfig::Approach>(
        "newFlight.approach.approach", {this, &ApplicationMain::OnApproachChanged});
    logo->Object().SetActive(true);
    Renderer::Get().globalKeywords.Disable(kIntro);
    Renderer::Get().globals.SetFloat(kIntroBlend, 1);
    pointerInput->SetEnabled(true);
}

// Pausing ------------------------------------------------------------------------------------------------------------

bool ApplicationMain::Paused() const { return Model().gameState != SimState::SIMULATION_RUNNING; }

/// A pause shows the page that fits: the replay's, the pause menu for the autopilot, the debriefing when the vehicle
/// asks for it, the onboarding, the briefing once, or else the pause menu. Nothing leaves SIMULATION_ENDED or a
/// paused replay, and a resume only leaves SIMULATION_PAUSED, and not while the flight fades out on the way to the
/// menus: its page still shows then, and a resume from it would leave the flight running behind them.
void ApplicationMain::SetPaused(bool paused) {
    QlorSettings& model = Model();
    LogInfo("[{0}] Trying to set Paused to {1}, gameState = {2}", Time::Frame(), paused ? "True" : "False",
            model.gameState);
    const SimState state = model.gameState;
    if (!paused) {
        if (state != SimState::SIMULATION_PAUSED || LeavingTheFlight()) return;
        model.gameState = SimState::SIMULATION_RUNNING;
        ui->HideMenu();
        return;
    }
    if (state == SimState::REPLAY_RUNNING) {
        model.gameState = SimState::REPLAY_PAUSED;
        ToggleReplayUi(true);
    } else if (state == SimState::SIMULATION_RUNNING) {
        const bool byHand = model.settings.player != Player::AUTO;  // the autopilot's flight only pauses
        if (byHand && VehicleAsksForDebriefing()) {
            model.gameState = SimState::SIMULATION_ENDED;
            ShowPage(ui->debriefingUi);
        } else if (byHand && model.settings.showOnboardingAnimation == QlorSettings::ON) {
            model.gameState = SimState::SIMULATION_PAUSED;
            ShowPage(ui->onboardingUi);
        } else if (byHand && showBriefing) {
            model.gameState = SimState::SIMULATION_PAUSED;
            ShowPage(ui->briefingUi);
            showBriefing = false;
        } else {
            model.gameState = SimState::SIMULATION_PAUSED;
            ShowPage(ui->pauseUi);
        }
    }
    infoOverlay->HideOverlay();
}

void ApplicationMain::OnHeadsetTakenOff() {
    SetPaused(true);
    LogInfo("[Headset Event] HMDUnmounted");
}

UiSwitcher::EUiDisplayMode ApplicationMain::PageViewMode() const {
    const Handle<CameraSwitcher> cameras = CameraSwitcher::INSTANCE();
    return cameras && cameras->ActiveCameraIsInternal() ? UiSwitcher::EUiDisplayMode::COCKPIT_VIEW
                                                        : UiSwitcher::EUiDisplayMode::EXTERNAL_VIEW;
}

/// A page that takes the place of another, the replay's of the debriefing for one, is shown as if none had been: the
/// one showing is hidden first, so that a show over a page always means one asked for twice.
void ApplicationMain::ShowPage(const Handle<SceneObject>& page, float rotation) {
    ui->HideMenu();
    ui->ShowMenu(PageViewMode(), page, rotation);
}

// The replay page ----------------------------------------------------------------------------------------------------

void ApplicationMain::ToggleReplayUi(bool on) {
    if (on && !ui->uiIsShowing) {
        ShowPage(ui->replayUi, 0.875f);
    } else if (!on && ui->uiIsShowing) {
        ui->HideMenu();
    }
}

void ApplicationMain::ToggleReplayUi() { ToggleReplayUi(!ui->uiIsShowing); }

/// A flight of under two frames has nothing to replay, and the page is not offered; nor is the replay once the flight
/// is being left.
void ApplicationMain::ToggleReplay(bool replay) {
    if (replay && ((orbiterImpl && !orbiterImpl->HasReplay()) || LeavingTheFlight())) return;
    if (!mReplayBackHandler) mReplayBackHandler = Listener<>(this, [this] { ToggleReplayUi(); });
    if (replay) {
        ShowPage(ui->replayUi, 0.875f);
        Binding().AddActionListener(GlobalActions::BACK_BUTTON_PRESSED, mReplayBackHandler);
        StartReplayPlayback();
    } else {
        Binding().RemoveActionListener(GlobalActions::BACK_BUTTON_PRESSED, mReplayBackHandler);
        SetPaused(true);
        ShowPage(ui->debriefingUi);
    }
}

// The global actions -------------------------------------------------------------------------------------------------

bool ApplicationMain::InGame() const { return Model().planetState == PlanetDisplayState::GAME; }

bool ApplicationMain::LeavingTheFlight() const { return mSwitching && !InGame(); }

/// Only from a flight: elsewhere there is no score to file, and during the fade out of one the state to return to
/// has already been asked for.
void ApplicationMain::ExitToMainMenu() {
    if (!InGame()) return;
    FileLandingOfTheFlight();
    Model().planetState = mPreviousPlanetDisplayState;
}

void ApplicationMain::StartFlight() {
    if (InGame()) return;
    Model().newFlight.isRandomFlight = QlorSettings::OFF;
    Model().planetState = PlanetDisplayState::GAME;
}

void ApplicationMain::QuickFlight() {
    if (InGame()) return;
    RandomizeFlight();
    Model().planetState = PlanetDisplayState::GAME;
}

/// In a flight it is ignored: it would save the autopilot as the player to give back.
void ApplicationMain::AutolandDemo() {
    if (InGame()) return;
    mPrevPlayer = Model().settings.player;
    mResetPlayer = true;
    Model().settings.player = Player::AUTO;
    RandomizeFlight();
    Model().planetState = PlanetDisplayState::GAME;
}

void ApplicationMain::RestartFromAction(bool random) {
    if (InGame()) RestartFlight(random);
}

// Resetting ----------------------------------------------------------------------------------------------------------

void ApplicationMain::ReinitAll() {
    for (IReinitializable* found : Scene::Get().FindAll<IReinitializable>(Hidden::INCLUDE)) {
        // The scene holds only components.
        const auto& component = dynamic_cast<const Component&>(*found);
        LogInfo("Reinitializing {0} {1}", component.Name(), TypeName(typeid(component)));
        found->Reinitialize();
    }
}

void ApplicationMain::Reinitialize() {
    SetPaused(true);
    terrain->enableShaderVariants = false;
}

// Switching the planet display state ---------------------------------------------------------------------------------

void ApplicationMain::SetPlanetState(PlanetDisplayState planetState) {
    mRequestedState = planetState;
    if (mSwitching) {
        LogInfo("MAIN: {0} waits for the switch that runs", planetState);
        return;
    }
    mSwitch = RunStateSwitches();
}

Task<> ApplicationMain::RunStateSwitches() {
    mSwitching = true;
    try {
        while (mRequestedState) {
            LogInfo("MAIN: Switching state from {0} to {1}", mCurrentPlanetDisplayState, *mRequestedState);
            if (const std::shared_ptr<IState> old = std::exchange(mState, nullptr)) co_await old->Deactivate();
            EnterState(*std::exchange(mRequestedState, std::nullopt));
            co_await mState->Activate();
        }
    } catch (...) {
        mSwitching = false;
        throw;
    }
    mSwitching = false;
}

/// The request that is latest when the old state has gone is the one entered.
void ApplicationMain::EnterState(PlanetDisplayState state) {
    if (state != mCurrentPlanetDisplayState) mPreviousPlanetDisplayState = mCurrentPlanetDisplayState;
    mCurrentPlanetDisplayState = state;
    mState = MakeState(state);
    if (state != PlanetDisplayState::INTRO) astronomy->timeTicksUTC = Model().newFlight.dateTime;
}

std::shared_ptr<ApplicationMain::IState> ApplicationMain::MakeState(PlanetDisplayState state) {
    switch (state) {
        case PlanetDisplayState::GAME: return std::make_shared<GameState>(*this);
        case PlanetDisplayState::INTRO: return std::make_shared<IntroState>(*this);
        case PlanetDisplayState::SITE_SELECTION: return std::make_shared<SiteSelectionState>(*this);
        case PlanetDisplayState::APPROACH_SELECTION:
        case PlanetDisplayState::WEATHER_SELECTION: return std::make_shared<ApproachSelection>(*this);
        case PlanetDisplayState::SETTINGS: return std::make_shared<SettingsState>(*this);
    }
    throw ArgumentError("Bad index {0}", static_cast<int>(state));
}

const ApplicationMain::SiteLocation& ApplicationMain::SelectedSiteLocation() const {
    const auto index = static_cast<std::size_t>(Model().newFlight.landingSite.Get());
    if (index >= mLandingSites.size()) throw OutOfRangeError("Bad index {0}", index);
    return mLandingSites[index];
}

LandingSite& ApplicationMain::selectedLandingSite() const {
    const auto index = static_cast<std::size_t>(Model().newFlight.landingSite.Get());
    if (index >= mSites.size() || !mSites[index]) throw OutOfRangeError("Bad index {0}", index);
    return *mSites[index];
}

// Where the controller meets the vehicle -----------------------------------------------------------------------------
// The vehicle's listeners are registered before the vehicle exists; the flight's preparation applies them again.

bool ApplicationMain::VehicleAsksForDebriefing() const { return orbiter && orbiter->debriefOnPause(); }

void ApplicationMain::FileLandingOfTheFlight() {
    if (orbiter && orbiter->score) FileLandingOnce(*orbiter->score);
}

void ApplicationMain::SetVehicleStabilityAugmentation(bool full) {
    if (orbiter) orbiter->autopilot.StabilityAugmentation = full;
}

void ApplicationMain::SetVehicleSpeedbrakeAutomatic(bool automatic) {
    if (orbiter) orbiter->autopilot.Speedbrake = automatic;
}

void ApplicationMain::ApplyAutomationSettings() {
    SetVehicleStabilityAugmentation(Model().settings.stabilityAugmentation ==
                                    QlorSettings::StabilityAugmentation::FULL);
    SetVehicleSpeedbrakeAutomatic(Model().newFlight.approach.failures.speedbrake != QlorSettings::Speedbrake::MANUAL);
    if (orbiter && !orbiter->fileLanding) orbiter->fileLanding = FileLandingOnce;
}

void ApplicationMain::StartReplayPlayback() {
    if (ReplayUI* controls = ui->replayUi ? ui->replayUi->Find<ReplayUI>() : nullptr) controls->Play();
}

}  // namespace qlor
