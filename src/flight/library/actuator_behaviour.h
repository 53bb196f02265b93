#pragma once

#include <map>
#include <memory>
#include <string>

#include "flight/library/actuator.h"
#include "flight/physics/qlor_physics.h"

namespace qlor::Physics {

class Gun;

/// Moves its actuators in every step of the physics scheduler, in the order they were added.
class ActuatorBehaviour : public PhysicsBehaviour {
public:
    /// Takes `actuator` in; it moves from the next step on. Gives the behaviour's own copy, which lasts as long as the
    /// behaviour.
    Actuator& addActuator(Actuator actuator);
    const std::vector<Actuator*>& Actuators() const { return mActuators; }

    void PhysicsUpdate(float deltaT) override;

protected:
    /// The actuators that a derived class keeps as its own fields, in the order they are declared. They are added at
    /// creation, before any added by hand, and must live as long as the behaviour.
    virtual std::vector<Actuator*> OwnActuators() { return {}; }

    void OnCreate() override;

private:
    std::vector<Actuator*> mActuators;
    std::vector<std::unique_ptr<Actuator>> mAdded;
};

/// The controls of a simple aircraft. Every frame the raw input axis "Horizontal" commands the ailerons and "Vertical",
/// reversed, the elevators, both shaped by `gain`; the throttle is commanded to full. The other actuators and the guns
/// are left to the scene.
class BasicWingedAircraftActuators : public ActuatorBehaviour {
public:
    enum class TriggerMode { ON_DOWN, ON_UP, CONSTANT };

    struct GunArray {
        std::string Name;
        std::vector<Handle<Gun>> Guns;
    };

    /// A stick's shaping: `input` is first scaled by 1.5 and limited to ±1, then a dead band `dead` is cut from it and
    /// the rest raised to `exponent`, keeping its sign; ±1 in, ±1 out. `factor` is not used.
    static float gain(float input, float dead, float factor, float exponent);
    /// The input axis `key`: as it stands (CONSTANT), or only in the call where it leaves 0 (ON_DOWN, giving its new
    /// value) or returns to 0 (ON_UP, giving its old value), else 0. The first call for a key in those two modes gives
    /// 0. Throws ArgumentError for an axis that does not exist.
    float getTrigger(const std::string& key, TriggerMode mode);

    float activeStickRange = 1;  ///< Not read.
    Actuator Ailerons;
    Actuator Elevators;
    Actuator Rudder;
    Actuator Flaps;
    Actuator Gear;
    Actuator Throttle{.Min = -1, .Max = 1, .IncreaseRate = 1, .DecreaseRate = 1};
    Actuator WheelSteering;
    Actuator LeftWheelBrake{.Min = 0, .Max = 1, .IncreaseRate = 10, .DecreaseRate = 10};
    Actuator RightWheelBrake{.Min = 0, .Max = 1, .IncreaseRate = 10, .DecreaseRate = 10};
    std::vector<GunArray> Guns;
    int SelectedGun = 0;
    bool Fire = false;

protected:
    std::vector<Actuator*> OwnActuators() override;

private:
    static constexpr float kStickDeadBand = 0.01f;
    static constexpr float kStickExponent = 2;

    void OnUpdate() override;

    std::map<std::string, float, std::less<>> mPreviousValues;
};

}  // namespace qlor::Physics
