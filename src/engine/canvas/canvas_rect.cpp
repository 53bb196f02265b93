#include "engine/canvas/canvas_rect.h"

namespace qlor {

Rect CanvasRect::Area() const {
    if (!inset || !Object().Parent()) return {-pivot * size, (1.0f - pivot) * size};
    const Rect outer = AreaOf(*Object().Parent());
    const float2 origin = Object().LocalPosition();
    return {outer.min + *inset - origin, outer.max - *inset - origin};
}

Rect AreaOf(const SceneObject& object) {
    const CanvasRect* rect = object.Find<CanvasRect>();
    return rect ? rect->Area() : Rect();
}

}  // namespace qlor
