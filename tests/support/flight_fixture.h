#pragma once

#include <functional>
#include <memory>

#include "app/settings/qlor_settings.h"
#include "flight/air/wind_parameters.h"
#include "flight/control/autopilot_configuration.h"
#include "flight/orbiter_behaviour.h"
#include "flight/physics/qlor_physics.h"
#include "flight/score/score.h"
#include "scenes/vehicle/vehicle.h"
#include "support/level_airfield.h"
#include "support/settings_test.h"

namespace qlor {

class Navigation;

/// What a flight is.
struct FlightSetup {
    using HacSide = QlorSettings::ApproachConfig::HacSide;
    using EntryPoint = QlorSettings::ApproachConfig::EntryPoint;

    std::string site = "KSC";
    std::string runway = "33";
    HacSide hacSide = HacSide::LEFT;
    EntryPoint entryPoint = EntryPoint::NOMINAL;
    float interceptAngle = 0;  ///< 0 flies the FINAL approach
    WindParameters wind;
    AutoPilotConfiguration autopilot;
};

/// Watches each physics step after the orbiter's: counts them and follows the navigated point on the ground.
class FlightProbe final : public PhysicsBehaviour {
public:
    void PhysicsUpdate(float deltaT) override;

    Vehicle* vehicle = nullptr;
    Handle<SceneObject> runway;
    int physicsUpdates = 0;
    int warmupUpdates = 0;
    bool crashed = false;
    float worstCenterlineFt = 0;  ///< of the navigated point, from the main gear's touchdown to the wheels' stop
    std::function<void()> afterStep;
};

/// A headless flight: floating origin, settings, audio, the vehicle from `assets/airframe.json` with its orbiter
/// component, and one landing site whose terrain is level ground at the runway's height. The player is the autopilot.
/// Steps run at 72 Hz on a virtual clock.
class FlightFixture : public SettingsTest {
protected:
    FlightFixture();

    /// Builds the site, starts the flight through the orbiter component and sets the game running; the next frame
    /// runs the warm-up.
    void StartFlight(const FlightSetup& setup = {});
    /// Runs frames until `done` or `seconds` of simulated flight have passed. Returns whether `done` came true.
    bool FlyUntil(const std::function<bool()>& done, float seconds);

    Navigation& Nav() const;
    OrbiterModel& Model() const;
    Score& FlightScore() const { return *orbiter->score; }
    bool Crashed() const { return FlightScore().Data.groundCollision || FlightScore().Data.objectCollision; }

    Vehicle vehicle;
    LevelAirfield airfield;
    OrbiterBehaviour* orbiter = nullptr;
    FlightProbe* probe = nullptr;
};

}  // namespace qlor
