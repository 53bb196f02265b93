#pragma once

namespace qlor {

class SceneObject;

/// The panels that a flight shows, each built into an empty panel object with a CanvasRect, in the main panel's look.

/// The pause panel: back into the flight, fly again, leave; the corridor and outside-HUD switches; settings.
void BuildPausePanel(SceneObject& panel);

/// The debriefing: the score sheet over the ways on, to the replay, the records, another flight or the menu.
void BuildDebriefingPanel(SceneObject& panel);

/// The briefing before a flight with a failure or a duty: one text and a button that starts the flight.
void BuildBriefingPanel(SceneObject& panel);

/// The first flight's tutorial: a controller, a demonstration display and the orbiter, captioned, and a button that
/// starts the flight.
void BuildOnboardingPanel(SceneObject& panel);

}  // namespace qlor
