#pragma once

#include <functional>
#include <memory>

#include "flight/air/wind_parameters.h"
#include "flight/control/autopilot_configuration.h"
#include "flight/guidance/hac.h"
#include "flight/physics/qlor_physics.h"
#include "flight/score/score.h"
#include "scenes/vehicle/level_airfield.h"
#include "scenes/vehicle/vehicle.h"
#include "support/settings_test.h"

namespace qlor {

class Navigation;

/// What a flight is.
struct FlightSetup {
    std::string site = "KSC";
    std::string runway = "33";
    HAC hac = HAC::NominalLeft;
    float interceptAngle = 0;  ///< 0 flies the FINAL approach
    WindParameters wind;
    AutoPilotConfiguration autopilot{.FullAutoland = true};
};

/// Plays the orbiter component's part in each physics step: floating origin to the vehicle, runway reference, wind and
/// automation into the pilot's channels, then the model's step. It files the landing's score as the gear reports.
class FlightDriver final : public PhysicsBehaviour {
public:
    void PhysicsUpdate(float deltaT) override;

    std::shared_ptr<Navigation> navigation;
    Handle<SceneObject> runway;
    Handle<Collider> terrainCollider;
    Vehicle* vehicle = nullptr;
    FlightSetup setup;
    Score score;
    int physicsUpdates = 0;
    int warmupUpdates = 0;
    bool wheelsStopped = false;
    bool crashed = false;
    float worstCenterlineFt = 0;  ///< of the navigated point, from the main gear's touchdown to the wheels' stop
    std::function<void()> afterStep;

    void OnMainGearTouchdown();
    void OnNoseGearTouchdown();
    void OnWheelsStop();

private:
    void OnContact(const Contact& contact) override;
};

/// A headless flight: floating origin, settings, audio, the vehicle from `assets/airframe.json`, and one landing site
/// whose terrain is level ground at the runway's height. Steps run at 72 Hz on a virtual clock.
class FlightFixture : public SettingsTest {
protected:
    FlightFixture();

    /// Builds the site, places the vehicle at the approach's start and sets the game running; the next frame runs the
    /// warm-up.
    void StartFlight(const FlightSetup& setup = {});
    /// Runs frames until `done` or `seconds` of simulated flight have passed. Returns whether `done` came true.
    bool FlyUntil(const std::function<bool()>& done, float seconds);

    Navigation& Nav() const;
    OrbiterModel& Model() const;

    Vehicle vehicle;
    LevelAirfield airfield;
    FlightDriver* driver = nullptr;
};

}  // namespace qlor
