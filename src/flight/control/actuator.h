#pragma once

#include <array>

namespace qlor {

/// A rate-limited control surface drive. It never passes its command or leaves its travel.
class Actuator {
public:
    /// Units per second with one, two and three working hydraulic systems. With none, nothing moves.
    using Rates = std::array<float, 3>;

    Actuator(float initial, float minimum, float maximum, Rates increaseRates, Rates decreaseRates)
        : min(minimum), max(maximum), value(initial), mIncreaseRates(increaseRates), mDecreaseRates(decreaseRates) {}
    Actuator(float initial, float minimum, float maximum, Rates rates)
        : Actuator(initial, minimum, maximum, rates, rates) {}

    /// Moves toward `target` for `deltaT` seconds, as fast as the working hydraulics allow.
    void Move(float target, int activeHydraulicsSystems, float deltaT);
    /// Jams the drive at `position`, whatever its limits and rates.
    void Override(float position) { value = position; }

    /// As fractions of the travel.
    float RelativeValue() const { return (value - min) / (max - min); }
    float RelativeCommand() const { return (command - min) / (max - min); }

    float min;
    float max;
    float value;
    float command = 0;

private:
    Rates mIncreaseRates;
    Rates mDecreaseRates;
};

}  // namespace qlor
