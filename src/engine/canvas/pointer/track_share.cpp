/*
 * Turns a pointer's place on a canvas into a share of a track's width, and shows a share by moving
 * anchors.
 */
#include "engine/canvas/pointer/track_share.h"

#include "engine/canvas/canvas.h"
#include "engine/math/math.h"
#include "engine/scene/scene_object.h"

namespace qlor {

/// The pointer's place is in its canvas's frame, from the canvas's bottom left corner.
float ShareAlongTrack(const SceneObject& track, const PointerEvent& event) {
    const Canvas* canvas = track.FindUpward<Canvas>();
    if (!canvas) return 0;
    const SceneObject& root = canvas->Object();
    const float3 onCanvas(event.position + AreaOf(root).min, 0);
    const float3 local = track.PointToLocal(root.PointToScene(onCanvas));
    const Rect area = AreaOf(track);
    // In an area from -50 to 150, a local x of 0 gives 50 / 200 = 0.25. The test keeps a track
    // without width from dividing by zero.
    return area.Size().x > 0 ? Clamp01((local.x - area.min.x) / area.Size().x) : 0;
}

void ShowTrackShare(CanvasRect* fill, CanvasRect* knob, float share) {
    if (fill) fill->anchorMax.x = share;
    if (knob) knob->anchorMin.x = knob->anchorMax.x = share;
}

}  // namespace qlor
