#pragma once

namespace qlor {

/// Counts the flight's full rolls, for the landing records. A roll counts once it has passed 120° and 240° of bank, in
/// that order, and come level again.
class BarrelRollStateMachine {
public:
    enum class RollState { LEVEL, RIGHT_120, RIGHT_240, LEFT_120, LEFT_240, CANCEL };

    static int barrelRolls();
    static void Reset();
    /// Called every step with the bank in degrees.
    static void ProcessOrientation(float rollDeg);
};

}  // namespace qlor
