#pragma once

namespace qlor {

/// What the autopilot does for the pilot in this flight.
struct AutoPilotConfiguration {
    enum class CHUTE_AUTO_MODE {
        OFF,
        NOMINAL_DEPLOY,  ///< on the main wheels, below 195 KEAS
        LATE_DEPLOY,     ///< once the nose wheel is down, so that a crosswind cannot swing the tail
    };

    bool FullAutoland = false;  ///< implies augmentation and the automatic speed brake
    bool ArmGear = true;
    bool DeployGear = true;
    bool ArmChute = true;
    CHUTE_AUTO_MODE DeployChute = CHUTE_AUTO_MODE::NOMINAL_DEPLOY;
    bool JettisonChute = true;
    bool Wheelbrakes = true;
    bool Speedbrake = true;
    bool StabilityAugmentation = true;

    bool operator==(const AutoPilotConfiguration&) const = default;
};

}  // namespace qlor
