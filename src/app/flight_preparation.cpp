// The flight's preparation, its restart and the quick flight's random choices.
//
// A flight can not start yet: the vehicle, the landing sites and the airfields that a flight is prepared from have not
// joined the main scene. Until they do, the GAME state fades out and waits here, and leaving it returns to the menus.

#include "app/application_main.h"

namespace qlor {

/// The GAME state's preparation step.
void ApplicationMain::PrepareFlight() { LogWarning("MAIN: there is no vehicle to prepare a flight for"); }

Task<> ApplicationMain::RestartFlight(bool random) {
    LogWarning("MAIN: there is no flight to restart{0}", random ? " at random" : "");
    co_return;
}

void ApplicationMain::RandomizeFlight() {}

void ApplicationMain::OnApproachChanged(QlorSettings::ApproachConfig::Approach /*approach*/) {}

void ApplicationMain::OnTimeOfDayChanged(QlorSettings::ApproachConfig::TimeOfDay /*timeOfDay*/) {}

void ApplicationMain::OnPlayerChange(QlorSettings::Player /*player*/) {}

}  // namespace qlor
