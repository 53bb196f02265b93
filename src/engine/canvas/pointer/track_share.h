#pragma once

#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/pointer/raycaster.h"

namespace qlor {

/// Where the pointer of `event` lies along the width of `track`'s rectangle, 0 at its left edge and 1 at its right,
/// clamped: the value a slider's track gives to a press or a drag. 0 when `track` is on no canvas.
float ShareAlongTrack(const SceneObject& track, const PointerEvent& event);

/// Shows `share` of a track: the fill reaches that far from the left and the knob stands there. Either may be null.
void ShowTrackShare(CanvasRect* fill, CanvasRect* knob, float share);

}  // namespace qlor
