#include "displays/hud/hud_behaviour.h"

#include "app/settings/qlor_settings.h"
#include "engine/core/per_engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_model.h"

namespace qlor {
namespace {

struct SharedHudState {
    HudCues cues;
    bool autoDeclutterRunway = true;
};

bool InstrumentsFailed() {
    return QlorSettings::Root().newFlight.approach.failures.instrumentFailure.Get() !=
           QlorSettings::InstrumentFailure::OFF;
}

}  // namespace

HudCues& HudBehaviour::Cues() { return PerEngine<SharedHudState>().cues; }

bool& HudBehaviour::AutoDeclutterRunway() { return PerEngine<SharedHudState>().autoDeclutterRunway; }

void HudBehaviour::Reinitialize() { mBuilder = HudConfigBuilder{}; }

void HudBehaviour::MakeHudConfig() {
    const OrbiterModel& orbiter = *OrbiterImpl;
    const Navigation& navigation = orbiter.CurrentNavigation();
    const ILandingGear& gear = orbiter.LandingGear();
    const SceneObject& vehicle = orbiter.Object();
    const Actuator& speedbrake = orbiter.actuators.speedBrake;

    mBuilder.AutoDeclutterRunway = AutoDeclutterRunway();
    mBuilder.Build({.navigation = navigation,
                    .bodyVelocity = vehicle.DirectionToLocal(orbiter.Rigidbody().Velocity()),
                    .normalAcceleration = orbiter.Accelerometer().y,
                    .navToEye = orbiter.PilotEye().SceneToLocal() * navigation.mNavToWorld,
                    .speedbrakeCommand = speedbrake.RelativeCommand(),
                    .speedbrakeActual = speedbrake.RelativeValue(),
                    .fullAutoland = orbiter.inputChannels.AutoPilot.FullAutoland,
                    .guidanceFailed = InstrumentsFailed(),
                    .gearDeployed = gear.GearDeployed(),
                    .gearDownAndLocked = gear.GearDownAndLocked(),
                    .WOW = gear.WOW(),
                    .WONG = gear.WONG()},
                   orbiter.StepLength(), Cues());
}

}  // namespace qlor
