/*
 * Drives a value toward a command at a limited rate and writes it to parts of a model. The setters
 * change only CommandValue; Move alone changes CurrentValue, then poses the targets in list order.
 */
#include "flight/library/actuator.h"

#include <algorithm>

namespace qlor::Physics {

float3 Actuator::Target::vector() const {
    float3 unit{0};
    switch (axis) {
        case Axis::X: unit = kRight; break;
        case Axis::Y: unit = kUp; break;
        case Axis::Z: unit = kForward; break;
        default: throw InvalidOperationError("{0} is not an axis", static_cast<int>(axis));
    }
    return negative ? -unit : unit;
}

void Actuator::SetNormalizedCommand(float normalizedCommand, float normalizedMin, float normalizedMax) {
    // With a travel of -30 to 30, 0.5 in -1 to 1 gives -30 + 1.5 / 2 * 60 = 15. The two normalized
    // limits must differ, or this divides by zero.
    CommandValue = Min + (normalizedCommand - normalizedMin) / (normalizedMax - normalizedMin) * (Max - Min);
}

void Actuator::StepDiscrete(float value) {
    if (value == 1) Increase();
    if (value == -1) Decrease();
}

void Actuator::Increase() {
    const auto above = std::ranges::find_if(DiscreteValues, [&](float detent) { return detent > CommandValue; });
    if (above != DiscreteValues.end()) CommandValue = *above;
}

void Actuator::Decrease() {
    // Searching from the back finds the nearest lower detent, which relies on ascending order:
    // from 20 in {0, 10, 20} it gives 10.
    const auto below = std::ranges::find_if(DiscreteValues.rbegin(), DiscreteValues.rend(),
                                            [&](float detent) { return detent < CommandValue; });
    if (below != DiscreteValues.rend()) CommandValue = *below;
}

void Actuator::MoveToLimit(float value) {
    if (value == 1) CommandValue = Max;
    if (value == -1) CommandValue = Min;
}

void Actuator::Move(float deltaT) {
    if (CurrentValue < CommandValue) {
        // The inner minimum prevents overshoot: at 100 units per second, a step of 0.02 s adds at
        // most 2.
        CurrentValue = std::min(Max, std::min(CommandValue, CurrentValue + IncreaseRate * deltaT));
    } else {
        CurrentValue = std::max(Min, std::max(CommandValue, CurrentValue - DecreaseRate * deltaT));
    }
    for (const Target& target : Targets) {
        const float3 pose = CurrentValue * target.vector();
        if (target.dof == Target::Dof::ROTATE) {
            target.transform->SetLocalEulerAngles(pose);
        } else {
            target.transform->SetLocalPosition(pose);
        }
    }
}

}  // namespace qlor::Physics
