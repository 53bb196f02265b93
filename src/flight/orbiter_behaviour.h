#pragma once

#include <memory>
#include <vector>

#include "app/settings/qlor_settings.h"
#include "engine/core/event.h"
#include "engine/task/task.h"
#include "flight/air/wind_parameters.h"
#include "flight/control/autopilot_configuration.h"
#include "flight/control/channels.h"
#include "flight/control/head_motion_cue.h"
#include "flight/control/pilot_controls.h"
#include "flight/effects/particle_fx.h"
#include "flight/physics/qlor_physics.h"
#include "foundation/reinitializable.h"

namespace qlor {

class Collider;
class FixedPositionNode;
class InfoOverlay;
class MeshRenderer;
class Navigation;
class OrbiterModel;
class ParticleSystem;
class QLorTerrain;
class UiSwitcher;
struct Score;

/// The orbiter's scene component. It sits beside the flight model, the rigid body, the planet-fixed node and the
/// landing gear, and it is what makes one flight of them:
///
/// - `Reinitialize` starts a flight: a new score, the floating origin at the landing site, a new navigation that
///   places the vehicle, the touchdown handlers, the corridor, the effects and the warm-up.
/// - Each physics step moves the floating origin to the vehicle (one step behind), refreshes the runway reference,
///   hands wind and automation to the flight model, steps it, and advances the head-motion cue.
/// - Each frame it fades the scene in, shows the one-shot prompts and briefings, handles the pause and camera
///   buttons, poses the visible surfaces, the stick and the lever, colours the wingtip vortices, reads the pilot's
///   controller, and times the score: computed and filed 3 s after nose-wheel contact, and the flight ended 1 s after
///   a crash or 9 s after the wheels stop.
///
/// Scene axes are the floating origin's (x east, y up, z north); body axes x right, y up, z forward. The score's
/// distances are in feet, its speeds in knots, its loads in pounds-force.
class OrbiterBehaviour final : public PhysicsBehaviour, public IReinitializable {
public:
    using SimState = QlorSettings::SimState;
    enum class HAC_SIDE { LEFT, RIGHT };

    /// After the application controller, before the pause menu: one press of Two pauses once.
    static constexpr int ExecutionOrder = 0;
    static constexpr float SPEED_BRAKE_MAX_ROTATION = -0.6981f;  ///< rad: the lever at full speed brake
    static constexpr float kNoScoreDue = 1e9f;                   ///< simulated seconds

    /// The objects it needs that are not on its own object. The landing site's are set for each flight.
    struct Setup {
        Handle<UiSwitcher> ui;
        Handle<InfoOverlay> infoOverlay;
        ParticleFX dayParticleEffects;
        std::vector<Handle<SceneObject>> externalHuds;
        Handle<SceneObject> LeftElevon, RightElevon, LeftRudder, RightRudder;
        Handle<SceneObject> RadarAltitudeReference;
        Handle<SceneObject> StructureColliders;
        Handle<SceneObject> LeftWingtip, RightWingtip;
        Handle<SceneObject> Stick, BrakeLever;
        Handle<SceneObject> vrCameraRoot;
    };

    explicit OrbiterBehaviour(Setup setup);
    ~OrbiterBehaviour() override;

    /// Starts a flight at `RunwayCenterAndOrientation` of the site `SceneWorldReference`; leaves the game paused.
    void Reinitialize() override;
    void PhysicsUpdate(float deltaT) override;

    /// The score is due `seconds` from now, unless it is due earlier; the last call decides whether the flight stops.
    void showScoreIn(float seconds, bool stopSimulation);
    /// Reads the gear's loads, grades the landing, publishes and files it. Once per flight.
    void computeScore();
    void showScore();
    /// Hides the corridor and the first two external HUDs.
    void ConfigureForReplay();
    void SetReplayCameraPosition() {}

    bool debriefOnPause() const { return mDebriefOnPause; }
    void SetDebriefOnPause(bool value) { mDebriefOnPause = value; }
    float ShowScoreTime() const { return mShowScoreTime; }
    bool StopOnShowScore() const { return mStopOnShowScore; }
    /// Wheels have stopped in this flight.
    bool WheelsStopped() const { return mWheelsStopped; }
    /// Calls of `computeScore` that filed a score, over all flights.
    int ScoresFiled() const { return mScoresFiled; }
    OrbiterModel& Model() const { return *mOrbiterImpl; }
    /// Throws NullReferenceError before the first flight.
    Navigation& CurrentNavigation() const;

    void OnMainGearTouchdown();
    void OnNoseGearTouchdown();
    void OnWheelsStop();

    /// Where the flight prepares the vehicle: the site, the runway and its corridor, the turn, the wind and the
    /// automation. Set before `Reinitialize`.
    Handle<SceneObject> RunwayCenterAndOrientation;  ///< its centre, +z the landing direction
    Handle<SceneObject> SceneWorldReference;         ///< the landing site, with its planet-fixed node
    float HACTurnAngle = 0;                          ///< degrees
    Handle<MeshRenderer> GlideSlope;                 ///< the corridor's mesh, on the site's `glideslope` object
    WindParameters Wind;
    AutoPilotConfiguration autopilot;
    OutputChannels SimOutput;
    Handle<Collider>
        terrainCollider;  ///< a touch of the hull on it is a ground collision, on anything else an object's

    std::shared_ptr<Score> score;
    /// Called with each filed score: the landing records take it.
    std::function<void(Score&)> fileLanding;

    /// The pilot's hand: the trigger is held. A follower camera reads it.
    bool stickGrabbed = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnContact(const Contact& contact) override;

private:
    void StartFlightRecord();
    void PlaceOriginAtSite();
    void StartNavigation();
    void TrackVehicle();
    void DrawCorridor();
    void StartEffects();

    Task<> FadeIn();
    void ShowPrompts();
    void ShowBriefing();
    void ReadButtons();
    void EndWarmup();
    void PoseSurfaces();
    void ColourVortices();
    void TimeScore();

    void processInput();
    void UpdateHeadMotionCue(float deltaT);
    void PlaceCameraRoot();
    void SampleSkyLight();

    Setup mSetup;
    Handle<OrbiterModel> mOrbiterImpl;
    Handle<FixedPositionNode> mFixedNode;
    std::vector<Handle<Collider>> mStructureColliders;
    Handle<ParticleSystem> mLeftVortex, mRightVortex;
    std::shared_ptr<Navigation> mNavigation;
    Listener<SimState> mGameStateListener;
    Task<> mFadeIn;

    float mShowScoreTime = kNoScoreDue;
    bool mStopOnShowScore = false;
    bool mDebriefOnPause = false;
    bool mScoreComputed = false;
    bool mWheelsStopped = false;
    int mScoresFiled = 0;
    bool showBriefing = true;
    int mWarmupFrameCount = 0;
    bool mScreenIsBlack = true;
    bool mLastFlightStuckOpenSpeedbrake = false;
    bool mLastFlightStuckClosedSpeedbrake = false;
    bool mLastFlightLateChute = false;
    float3 mParticleColor{0.25f};  ///< Linear light, at most 0.25 a channel.
    Handle<QLorTerrain> mTerrain;  ///< Whose atmosphere lights the vehicle; found on first use.

    PilotControls mControls;    ///< the controller's rotation at the grab and the last touch
    HeadMotionCue mCue;         ///< the eye point's velocity and the filtered force on it
    float3 mCameraRootBase{0};  ///< the camera root's place in the vehicle, without the cue
};

}  // namespace qlor
