#pragma once

#include <optional>
#include <vector>

#include "app/settings/qlor_settings.h"
#include "foundation/reinitializable.h"
#include "foundation/singleton.h"
#include "foundation/tween/simple_animation.h"
#include "ui/surface/ui_switcher.h"

namespace qlor {

class Astronomy;
class Camera;
class Collider;
class CompositorLayer;
class InfoOverlay;
class LandingSite;
class Material;
class OrbiterBehaviour;
class OrbiterModel;
class PlanetView;
class PointerInput;
class QLorTerrain;
class SoundSource;
class TitleSequence;

/// What the main scene gives the controller. Every reference is required; an empty one throws where it is used.
struct ApplicationReferences {
    Handle<TitleSequence> titleSequence;
    Handle<UiSwitcher> ui;
    Handle<SceneObject> uiCylinder;  ///< The curved menu surface; the intro places it, the approach view turns it.
    Handle<Collider> cylinderCollider;
    Handle<SceneObject> controller;   ///< The hand controller's model, hidden during the intro.
    Handle<SceneObject> laserTarget;  ///< The pointer's mark, hidden during the intro.
    Handle<QLorTerrain> terrain;
    Handle<Astronomy> astronomy;
    Handle<Camera> planetCamera;    ///< Draws the planet behind the menus.
    Handle<SceneObject> vrCamera;   ///< Carries the VrCameraReorientTrigger.
    Handle<SceneObject> reference;  ///< Its yaw places the start of the fly-in.
    Handle<CompositorLayer> logo;
    Handle<SceneObject> sunRing;
    Handle<SceneObject> gameScene;  ///< Everything that exists only in flight.
    Handle<OrbiterBehaviour> orbiter;
    Handle<OrbiterModel> orbiterImpl;
    std::shared_ptr<Material> glideslopeMaterial;
    Handle<SceneObject> landingSitesRoot;
    Handle<InfoOverlay> infoOverlay;
    Handle<PointerInput> pointerInput;
};

/// The application controller of the main scene. It owns the top-level planet display state (`planetState`) and
/// switches between its state objects, handles the global actions that concern the whole application, fades the
/// scene every frame and flies the camera in from space under the titles.
///
/// Its object carries the music (a SoundSource), which the titles start and a flight fades out. It must be created
/// after the settings manager, and runs before the vehicle and the pause menu in every frame.
///
/// Fades run on real time. `opacity` is 0 for black and 1 for fully visible.
class ApplicationMain final : public Component, public IReinitializable, public ApplicationReferences {
public:
    using Setup = ApplicationReferences;
    using PlanetDisplayState = QlorSettings::PlanetDisplayState;
    using GlobalActions = QlorSettings::GlobalActions;

    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    /// Before the vehicle, so that one press of Two does not resume and then pause again.
    static constexpr int ExecutionOrder = -50;
    static Handle<ApplicationMain> INSTANCE() { return Singleton<ApplicationMain>::INSTANCE(); }

    /// One value of `planetState`, made anew at every switch.
    class IState {
    public:
        virtual ~IState() = default;
        virtual Task<> Activate() = 0;
        virtual Task<> Deactivate() = 0;
    };

    /// Where a landing site lies, from the site list: degrees.
    struct SiteLocation {
        std::string name;
        double longitude = 0;
        double latitude = 0;
    };

    explicit ApplicationMain(Setup setup);
    ~ApplicationMain() override;

    /// Whenever the game state is not SIMULATION_RUNNING.
    bool Paused() const;
    /// Pauses or resumes by the table of the game states; see the .cpp.
    void SetPaused(bool paused);
    bool buttonTwoDown() const { return mButtonTwoDown; }

    /// Of `newFlight.landingSite`. Throws OutOfRangeError for a site that the list lacks.
    const SiteLocation& SelectedSiteLocation() const;
    const std::vector<SiteLocation>& SiteLocations() const { return mLandingSites; }
    /// The `LandingSite` of `newFlight.landingSite`. Throws OutOfRangeError for a site that the scene lacks.
    LandingSite& selectedLandingSite() const;

    /// On: shows the replay page when no page is showing. Off: hides the page that is showing.
    void ToggleReplayUi(bool on);
    void ToggleReplayUi();
    void ToggleReplay(bool replay);

    /// Starts the fly-in on `timing` (seconds); only the first call does anything.
    void StartIntro(const Timing& timing);
    bool IntroIsRunning() const { return !mIntroAnimtations.empty(); }

    /// Calls Reinitialize on every IReinitializable of the scene, hidden ones included, in hierarchy order.
    void ReinitAll();
    void Reinitialize() override;

    /// Asks for a switch of the planet display state. Switches run one after the other; a request that arrives while
    /// one runs waits, and of several waiting only the latest is made.
    void SetPlanetState(PlanetDisplayState planetState);
    /// The state last entered, and the one entered before it.
    PlanetDisplayState CurrentPlanetDisplayState() const { return mCurrentPlanetDisplayState; }
    PlanetDisplayState PreviousPlanetDisplayState() const { return mPreviousPlanetDisplayState; }
    /// True while a switch is deactivating or activating a state.
    bool IsSwitching() const { return mSwitching; }

    // The flight's preparation, restart and random choices (flight_preparation.cpp).
    void PrepareFlight();
    Task<> RestartFlight(bool random);
    void RandomizeFlight();
    void OnApproachChanged(QlorSettings::ApproachConfig::Approach approach);
    void OnTimeOfDayChanged(QlorSettings::ApproachConfig::TimeOfDay timeOfDay);
    void OnPlayerChange(QlorSettings::Player player);

    /// Set by the vehicle: the next pause shows the briefing page.
    bool showBriefing = false;
    float opacity = 0;
    float overlayOpacity = 1;
    /// Frames per second that the display is asked for.
    float mFramerate = 60;
    /// The autoland demonstration's saved player, given back when the flight is left.
    bool mResetPlayer = false;
    QlorSettings::Player mPrevPlayer = QlorSettings::Player::USER;
    QlorSettings::ApproachConfig::TimeOfDay mPreviousRandomTimeOfDay =
        QlorSettings::ApproachConfig::TimeOfDay::UNSPECIFIED;
    /// Keeps the time of day when the flight preparation writes a new date-time.
    bool dontResetTimeOfDay = false;
    /// Sky hours per real second; negative stops the sky clock's intro advance.
    float mIntroRotateSun = 0;

    /// The view that the menu states move: a centre and an offset.
    PlanetView& View() { return *mView; }

protected:
    void ListMembers(MemberSearch& members) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void RegisterActions();
    void RegisterListeners();
    void OnTitlesComplete();
    void OnHeadsetTakenOff();

    void ExitToMainMenu();
    void StartFlight();
    void QuickFlight();
    void AutolandDemo();
    void RestartFromAction(bool random);
    /// A flight is running or being entered: `planetState` is GAME.
    bool InGame() const;
    /// The flight fades out on the way to the menus, its pages still showing.
    bool LeavingTheFlight() const;

    void ApplyFade();
    void ReadButtonTwo();
    void SkipTitlesOnInput();
    void StepIntro();
    void AdvanceSkyClock();

    Task<> RunStateSwitches();
    void EnterState(PlanetDisplayState state);
    std::shared_ptr<IState> MakeState(PlanetDisplayState state);

    UiSwitcher::EUiDisplayMode PageViewMode() const;
    void ShowPage(const Handle<SceneObject>& page, float rotation = 0);

    // Where the controller meets the vehicle.
    bool VehicleAsksForDebriefing() const;
    void FileLandingOfTheFlight();
    void SetVehicleStabilityAugmentation(bool full);
    void SetVehicleSpeedbrakeAutomatic(bool automatic);
    void StartReplayPlayback();

    void ApplyAutomationSettings();
    bool mRestarting = false;

    std::vector<SiteLocation> mLandingSites;
    std::vector<Handle<LandingSite>> mSites;
    std::unique_ptr<PlanetView> mView;
    std::shared_ptr<IState> mState;
    std::optional<PlanetDisplayState> mRequestedState;
    bool mSwitching = false;
    Task<> mSwitch;
    PlanetDisplayState mCurrentPlanetDisplayState = PlanetDisplayState::GAME;
    PlanetDisplayState mPreviousPlanetDisplayState = PlanetDisplayState::GAME;

    bool mButtonTwoDown = false;
    bool mIntroDidRun = false;
    std::vector<SimpleAnimation::Ptr> mIntroAnimtations;
    float mIntroBlend = 0;
    float mIntroEarthRotation = 0;  ///< Degrees.
    bool mTimeOfDayListenerAdded = false;
    Listener<> mReplayBackHandler;

    friend class IntroState;
};

}  // namespace qlor
