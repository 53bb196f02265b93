/*
 * Collects actuators into one list and moves them on each physics step, while the aircraft class
 * sets commands once per frame. Commands therefore take effect at the next physics step, at each
 * actuator's own rate.
 */
#include "flight/library/actuator_behaviour.h"

#include <algorithm>

#include "engine/headset/headset.h"

namespace qlor::Physics {

Actuator& ActuatorBehaviour::addActuator(Actuator actuator) {
    // Each actuator has its own heap allocation, so the returned reference and the listed pointer
    // survive growth of the vector.
    mAdded.push_back(std::make_unique<Actuator>(std::move(actuator)));
    mActuators.push_back(mAdded.back().get());
    return *mAdded.back();
}

void ActuatorBehaviour::PhysicsUpdate(float deltaT) {
    for (Actuator* actuator : mActuators) actuator->Move(deltaT);
}

void ActuatorBehaviour::OnCreate() {
    const std::vector<Actuator*> own = OwnActuators();
    // Inserting at the front keeps the declared actuators first even if others were added before
    // creation.
    mActuators.insert(mActuators.begin(), own.begin(), own.end());
}

float BasicWingedAircraftActuators::gain(float input, float dead, float /*factor*/, float exponent) {
    // The factor dead + 1 makes up for the later cut, so full input still reaches 1. With a dead
    // band of 0.01 and exponent 2, 0.5 becomes 0.7575, then 0.7475, then 0.559.
    const float x = (dead + 1) * Clamp(1.5f * input, -1, 1);
    const float magnitude = std::max(0.0f, std::abs(x) - dead);
    return std::copysign(std::pow(magnitude, exponent), x < 0 ? -1.0f : 1.0f);
}

float BasicWingedAircraftActuators::getTrigger(const std::string& key, TriggerMode mode) {
    const float value = Headset::Get().Keys().Axis(key);
    // Returns before the history is touched, so constant reads do not disturb edge detection for
    // the same key.
    if (mode == TriggerMode::CONSTANT) return value;
    const auto previous = mPreviousValues.find(key);
    float result = 0;
    if (previous != mPreviousValues.end()) {
        const float before = previous->second;
        if (mode == TriggerMode::ON_DOWN && before == 0 && value != 0) result = value;
        if (mode == TriggerMode::ON_UP && before != 0 && value == 0) result = before;
    }
    mPreviousValues[key] = value;
    return result;
}

std::vector<Actuator*> BasicWingedAircraftActuators::OwnActuators() {
    return {&Ailerons, &Elevators,     &Rudder,         &Flaps,          &Gear,
            &Throttle, &WheelSteering, &LeftWheelBrake, &RightWheelBrake};
}

void BasicWingedAircraftActuators::OnUpdate() {
    const Keyboard& keys = Headset::Get().Keys();
    Ailerons.SetNormalizedCommand(gain(keys.Axis("Horizontal"), kStickDeadBand, 1, kStickExponent), -1, 1);
    Elevators.SetNormalizedCommand(gain(-keys.Axis("Vertical"), kStickDeadBand, 1, kStickExponent), -1, 1);
    Throttle.CommandValue = 1;
}

}  // namespace qlor::Physics
