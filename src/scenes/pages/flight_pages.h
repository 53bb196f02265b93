#pragma once

namespace qlor {

class ReplayUI;
class SceneObject;
class ScoreInfo;
class ScoreSheet;

/// The pages of a flight's end, on a canvas, in canvas units (one is a pixel of the menus' surface). Each builder fills
/// an empty object under a CanvasRect, gives the object its size (keeping its place), and returns the component that
/// works the page. They share one look: a dark, translucent panel with rounded corners, light type and one accent
/// colour.

/// The score card of the information overlay, 480 × 190: the grade in a few words, stars and the points.
ScoreInfo& BuildScoreCard(SceneObject& card);

/// The card of the information overlay that hands the stick to the pilot, 630 × 210: how to take it and steer, in
/// the words of the controls in use, beside a square for the controller's picture, which it returns.
SceneObject& BuildControlsCard(SceneObject& card, bool headset);

/// The debriefing sheet, 900 × 560: title, message, points and stars over the touchdown values, the gear loads and
/// the approach precision.
ScoreSheet& BuildScoreSheet(SceneObject& page);

/// The replay's controls, 900 × 120: play or pause, a playhead and an exit. An object that already has a ReplayUI
/// keeps it.
ReplayUI& BuildReplayPage(SceneObject& page);

}  // namespace qlor
