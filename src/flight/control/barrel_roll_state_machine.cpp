/*
 * Follows the bank through windows around 0°, 120° and -120°, and counts a roll when level is
 * reached from a 240° state. A bank of 240° to one side reads as 120° to the other, so the same
 * window means 120° or 240° depending on the state before it.
 */
#include "flight/control/barrel_roll_state_machine.h"

#include <cmath>

#include "engine/core/per_engine.h"

namespace qlor {
namespace {

using RollState = BarrelRollStateMachine::RollState;
using enum BarrelRollStateMachine::RollState;

struct RollCounter {
    RollState state = LEVEL;
    int rolls = 0;
};

RollState AfterRightWindow(RollState state) {
    switch (state) {
        case LEVEL: return RIGHT_120;
        case LEFT_120: return LEFT_240;
        // Back at 120° after 240° means the roll was reversed; CANCEL then holds until level.
        case RIGHT_240: return CANCEL;
        default: return state;
    }
}

RollState AfterLeftWindow(RollState state) {
    switch (state) {
        case LEVEL: return LEFT_120;
        case RIGHT_120: return RIGHT_240;
        case LEFT_240: return CANCEL;
        default: return state;
    }
}

}  // namespace

int BarrelRollStateMachine::barrelRolls() { return PerEngine<RollCounter>().rolls; }

void BarrelRollStateMachine::Reset() { PerEngine<RollCounter>() = {}; }

void BarrelRollStateMachine::ProcessOrientation(float rollDeg) {
    const auto near = [rollDeg](float degrees) { return std::abs(rollDeg - degrees) < 10; };
    RollCounter& counter = PerEngine<RollCounter>();
    if (near(120)) {
        counter.state = AfterRightWindow(counter.state);
    } else if (near(-120)) {
        counter.state = AfterLeftWindow(counter.state);
    } else if (near(0)) {
        // Banks of 0, 120, 180, -120 and 0 count one roll; 0, 120 and 0 count none.
        if (counter.state == RIGHT_240 || counter.state == LEFT_240) ++counter.rolls;
        counter.state = LEVEL;
    }
}

}  // namespace qlor
