/*
 * Resolves anchors and offsets into rectangles and moves objects to match. Nothing is cached: each
 * query climbs through the parents until one has no CanvasRect, so changed offsets count at once,
 * while positions follow only when `LayOut` runs.
 */
#include "engine/canvas/canvas_rect.h"

namespace qlor {

Rect CanvasRect::AreaInParent() const {
    const SceneObject* parent = Object().Parent();
    const Rect outer = parent ? AreaOf(*parent) : Rect();
    return {outer.At(anchorMin) + offsetMin, outer.At(anchorMax) + offsetMax};
}

Rect CanvasRect::Area() const {
    const Rect inParent = AreaInParent();
    return inParent.Moved(-inParent.At(pivot));
}

// Shares the growth out by the pivot: 40 more units at a pivot of 0.25 move the low edge by -10
// and the high edge by 30.
void CanvasRect::SetSize(float2 size) {
    const float2 grow = size - AreaInParent().Size();
    offsetMin -= grow * pivot;
    offsetMax += grow * (1.0f - pivot);
}

Rect AreaOf(const SceneObject& object) {
    const CanvasRect* rect = object.Find<CanvasRect>();
    return rect ? rect->Area() : Rect();
}

void LayOut(SceneObject& root) {
    root.ForEachInTree(Hidden::SKIP, [](SceneObject& object) {
        const CanvasRect* rect = object.Find<CanvasRect>();
        if (!rect || !object.Parent() || !object.Parent()->Find<CanvasRect>()) return;
        const float2 pivotPoint = rect->AreaInParent().At(rect->pivot);
        const float3 position = object.LocalPosition();
        if (float2(position) != pivotPoint) object.SetLocalPosition({pivotPoint, position.z});
    });
}

}  // namespace qlor
