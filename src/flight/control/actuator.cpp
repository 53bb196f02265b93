/*
 * Steps a drive toward its command within its rate and travel limits.
 */
#include "flight/control/actuator.h"

#include <algorithm>

namespace qlor {

void Actuator::Move(float target, int activeHydraulicsSystems, float deltaT) {
    const auto reach = [&](const Rates& rates) {
        return activeHydraulicsSystems == 0 ? 0 : rates.at(activeHydraulicsSystems - 1) * deltaT;
    };
    command = target;
    // From 17, with reach 2, maximum 18 and command 25, it stops at 18.
    value = command > value ? std::min({max, command, value + reach(mIncreaseRates)})
                            : std::max({min, command, value - reach(mDecreaseRates)});
}

}  // namespace qlor
