#pragma once

#include <string_view>

#include "flight/constants.h"

namespace qlor {

/// A part that is armed and then deployed. Its state is a simulated time, so a replay can wind it back and forth.
class Deployable {
public:
    void Arm();
    /// Does nothing unless armed, and keeps the first time.
    void Deploy();
    bool Deployed() const;

    std::string_view name;
    bool Armed = false;
    float DeploymentTime = Constants::Never;

protected:
    explicit Deployable(std::string_view partName) : name(partName) {}
};

struct LandingGear : Deployable {
    LandingGear() : Deployable("Gear") {}

    bool DownAndLocked = false;
};

struct DragChute : Deployable {
    DragChute() : Deployable("Chute") {}

    /// Does nothing unless deployed, and keeps the first time.
    void Jetttison();
    bool Jettisoned() const;

    float DragArea = 0;  ///< m²
    float JettisonTime = Constants::Never;
};

}  // namespace qlor
