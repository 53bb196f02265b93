#pragma once

#include <string>

#include "engine/scene/component.h"

namespace qlor {

class vdToggleGroup;
class vdUiViewController;

/// The pause page. Each time it is shown it names the autopilot's flight, offers the way back into a flight that
/// has not been scored, and locks the corridor and HUD switches that a failure has taken away. While it is shown, the
/// controller's second button resumes the flight.
///
/// It runs after the application controller and the vehicle, so that the press of Two that paused is not the one
/// that resumes.
class PauseMenu final : public Component {
public:
    static constexpr int ExecutionOrder = 50;

    struct Parts {
        Handle<SceneObject> continueButton;
        Handle<vdToggleGroup> approachCorridorToggle, hudToggle;
        /// Shown once the flight has been scored: the way to its debriefing.
        Handle<SceneObject> landingAnalysisButton;
    };
    using Setup = Parts;

    explicit PauseMenu(Parts parts) : mParts(std::move(parts)) {}

    /// The title's translation key for the autopilot's flight, or "" for a pilot's, whose title stays.
    static const char* AutolandTitle(bool autopilot, bool ended);

    /// Shows the debriefing panel in place of this one.
    void ShowDebriefing();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    Parts mParts;
    std::string mPilotTitle;  ///< The page's own title key.
};

}  // namespace qlor
