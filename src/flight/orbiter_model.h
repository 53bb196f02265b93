#pragma once

#include <memory>
#include <vector>

#include "app/settings/qlor_settings.h"
#include "displays/primary_flight_display.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "flight/aero/aerodynamics_model.h"
#include "flight/air/air_data.h"
#include "flight/control/actuators.h"
#include "flight/control/autopilot.h"
#include "flight/replay/replay.h"
#include "foundation/reinitializable.h"

namespace qlor {

class Astronomy;
class FixedPositionNode;
class HudBehaviour;
class ILandingGear;
class Navigation;
class RigidBody;
class UniversalWheelLandingGear;

/// The orbiter's flight model. It sits on the vehicle's object beside its rigid body, planet-fixed node and landing
/// gear, and `Simulate` is one physics step of the whole vehicle: air, wind, aerodynamics, navigation, autopilot,
/// actuators, instruments, replay recording, and two half steps of forces, gear and the physics world.
///
/// Nothing else moves the vehicle: the physics world is stepped by hand, and gravity is applied here. Body axes are x
/// right, y up, z forward; scene axes are the floating origin's (x east, y up, z north); SI units unless a name says
/// feet or knots.
class OrbiterModel final : public Component, public IReinitializable {
public:
    using SimState = QlorSettings::SimState;

    /// The vehicle's own figures.
    static constexpr float Mass = 90572;               ///< kg
    static constexpr float MomentOfInertiaX = 102.5f;  ///< per unit mass about body x, m²
    static constexpr float MomentOfInertiaY = 106.5f;
    static constexpr float MomentOfInertiaZ = 13.1f;
    static constexpr float DragArea = 30;  ///< m², of the parasitic drag
    static constexpr float CoefficientOfDrag = 0.33f;
    static float3 MomentsOfInertia() { return {MomentOfInertiaX, MomentOfInertiaY, MomentOfInertiaZ}; }

    /// Radar altitude takes over below this navigation altitude.
    static constexpr float kRadarAltitudeFt = 10'000;
    static constexpr int kReplayCapacity = 10'000;  ///< frames
    static constexpr int kReplayInterval = 6;       ///< steps per recorded frame

    /// The parts of the vehicle that the model needs besides those on its own object.
    struct Setup {
        AerodynamicsModel aerodynamicsModel;
        Handle<HudBehaviour> HUD;
        Handle<SceneObject> radarAltitudeReference;  ///< the navigated point, between the extended main wheels
        Handle<SceneObject> pilotEye;                ///< the commander's eye, for the HUD's runway outline
        Handle<Astronomy> astronomy;                 ///< the sky whose clock follows the flight; may be empty
    };

    /// The angle of attack and the airflow at the outermost sections.
    using WingtipData = qlor::WingtipData;

    explicit OrbiterModel(Setup setup);
    ~OrbiterModel() override;

    /// One physics step of `deltaT` seconds. Needs `InitializeFlight` first.
    void Simulate(float deltaT);

    /// Resets the vehicle, takes the flight's navigation and places the vehicle at the start of its approach.
    void InitializeFlight(std::shared_ptr<Navigation> navigation);
    /// Resets the vehicle: drives, controls, clock, recorder, effects; pauses the game.
    void Reinitialize() override;
    /// Follows the game state: pause, end, replay.
    void OnGameStateChanged(SimState value);
    /// Stops and clears every particle system in the scene.
    void ResetParticleSystems();

    /// Fills the instrument record from this step's state; all zero without a flight.
    void makePfdConfig();
    PrimaryFlightDisplay CollectPrimaryFlightDisplay() const { return mPfdConfig; }

    /// Replay: when touchdown, gear, chute and jettison happened.
    ReplayMetadata GetReplayMetadata() const;
    /// Whether the flight can be replayed: it takes two frames, gathered at the flight's end or still being recorded.
    bool HasReplay() const;
    /// The last frame number that a replay can show, 0 without a replay. Each gathered frame spans `kReplayInterval`
    /// numbers, one for each engine step, so playback runs at the speed of the flight.
    int MaxReplayFrame() const;
    /// The frame number being shown, 0 without a replay.
    int ReplayFrameNumber() const;
    /// Shows frame number `frame`: the blend of two gathered frames, applied to the vehicle, its gear and chute, the
    /// instruments, the effects and the floating origin. A number past the end, or below 0, shows the last and pauses
    /// the replay; the last asks for the replay's controls. Does nothing without a replay.
    void SetReplayFrame(int frame);
    /// Replays `frames` (oldest first), which may come from another flight, from their start.
    void InitWithReplay(const ReplayMetadata& metadata, std::vector<ReplayFrame> frames);
    /// Shows the first gathered frame at or after the simulated time `time`; the start if there is none.
    void GoToTimestampInReplay(float time);

    RigidBody& Rigidbody() const { return *mRigidbody; }
    ILandingGear& LandingGear() const;
    UniversalWheelLandingGear& Gear() const { return *mLandingGear; }
    FixedPositionNode& Node() const { return *mNode; }
    /// Throws NullReferenceError before the first flight.
    Navigation& CurrentNavigation() const;
    /// Whether a flight has given the vehicle its navigation, and the scene its gear.
    bool HasNavigation() const { return mNavigation != nullptr; }
    bool HasGear() const { return static_cast<bool>(mLandingGear); }
    AutoPilot& DAP() const { return *mDAP; }
    WingtipData Wingtips() const { return mWingtips; }
    int smartSpeedbrakeState() const { return mDAP ? mDAP->SmartSpeedbrakeState() : 0; }
    /// The filtered accelerometer: specific force in body axes, m/s².
    float3 Accelerometer() const { return mAcceleration; }
    const AirData& Air() const { return mAirData; }
    float TrueAirspeed() const { return mTrueAirspeed; }
    /// The airflow past the vehicle: minus velocity minus wind, in scene and in body axes.
    float3 WorldAirflow() const { return mWorldAirflow; }
    float3 BodyframeAirflow() const { return mBodyframeAirflow; }
    const ForceAndTorque& Aerodynamics() const { return mAerodynamics; }
    float AltitudeAboveEllipsoid() const { return mAltAslMeters; }
    /// The length of the step being simulated, or of the last one.
    float StepLength() const { return mStepLength; }
    const SceneObject& PilotEye() const { return *mSetup.pilotEye; }
    int RecordedFrameCount() const { return mReplay->FrameCount(); }

    float TouchdownTime = 0;                ///< simulated seconds; for the replay's metadata
    std::vector<ReplayFrame> ReplayFrames;  ///< gathered when the flight ends

    InputChannels inputChannels;  ///< the pilot's; the orbiter component writes wind and automation every step
    OutputChannels outputChannels;
    Actuators actuators;
    ControlSurfaces controlSurfaces;

    float3 ppovOffset{0};  ///< the head-motion cue, recorded in replays
    quaternion ppovRotation = kNoRotation;
    ReplayFrame interpolatedReplayFrame;  ///< the moment a replay shows
    float3 windVector{0};                 ///< this step's wind: m/s, scene axes

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// Runs in every engine step, paused or not: the replay's playhead and the sky clock.
    void OnFixedStep() override;

    void InitializeVehicle();
    void ReadAccelerometer(float3 velocity, float deltaT);
    ForceAndTorque ComputeAerodynamics(float3 navPosition, float3 navVelocity);
    void ReadRadarAltitude();
    void RunAutopilot(float3 velocity, float deltaT);
    void CommandGearAndChute();
    void MoveActuators(float deltaT);
    float3 ParasiticDrag() const;
    void PublishOutputs();
    void RecordReplayFrame();
    void HalfStep(float3 drag, float deltaT);

    /// Puts the vehicle, its gear and chute, the instruments and the effects where `frame` has them.
    void ApplyReplayFrame(const ReplayFrame& frame);

    void Pause();
    void EndFlight();
    void PlayParticles(bool play);

    Setup mSetup;
    Handle<RigidBody> mRigidbody;
    Handle<UniversalWheelLandingGear> mLandingGear;
    Handle<FixedPositionNode> mNode;
    std::shared_ptr<Navigation> mNavigation;
    std::unique_ptr<AutoPilot> mDAP;
    std::unique_ptr<Replay> mReplay;
    Listener<SimState> mGameStateListener;

    AirData mAirData;
    float3 mAcceleration{0};
    float3 mVelocity{0};  ///< at the previous step, scene axes
    float3 mChuteWind{0};
    WingtipData mWingtips;
    PrimaryFlightDisplay mPfdConfig;
    ReplayFrame mRecordingFrame;  ///< reused, so that recording does not allocate
    ReplayMetadata mReplayMetadata;
    float mTrueAirspeed = 0;
    ForceAndTorque mAerodynamics;
    float3 mBodyframeAirflow{0};
    float3 mWorldAirflow{0};
    float mAltAslMeters = 0;
    float mStepLength = 0;
    int mFrame = 0;  ///< steps since the warm-up while flying; the frame number shown in a replay
    int mLastReplayFrame = 0;
    int mReplayInterval = kReplayInterval;
    SimState mPreviousGameState = SimState::SIMULATION_PAUSED;
};

/// Gives the rigid body on its object the orbiter's mass and inertia, and no drag.
class MassAndInertiaTensor final : public Component {
    void OnCreate() override;
};

/// Where the cockpit's controls are on each side. Nothing reads it yet.
class FlightdeckConfiguration final : public Component {
public:
    struct FlightdeckSide {
        Handle<SceneObject> controlStick;
        Handle<SceneObject> speedbrakeLever;
        Handle<SceneObject> attitudeDirectionIndicator;
    };

    FlightdeckSide leftSide;
    FlightdeckSide rightSide;
};

}  // namespace qlor
