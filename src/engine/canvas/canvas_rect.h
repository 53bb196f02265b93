#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace qlor {

/// An upright rectangle, x right and y up.
struct Rect {
    float2 min{0};
    float2 max{0};

    float2 Size() const { return max - min; }
    float2 Center() const { return (min + max) / 2.0f; }
    /// The point at `share` of the width and the height from the bottom left corner.
    float2 At(float2 share) const { return min + Size() * share; }
    bool Contains(float2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// Inside out, and so containing nothing, if the two do not meet.
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }

    bool operator==(const Rect&) const = default;
};

struct CanvasRectSettings {
    float2 size{100};
    /// Where the object's origin lies in the rectangle: (0, 0) is the bottom left corner and (1, 1) the top right.
    float2 pivot{0.5f};
    /// If set, the rectangle is instead its parent's, less this margin on every side, wherever the object is.
    std::optional<float2> inset = {};
};

/// Gives an object on a canvas its extent, in the object's own x-y plane and in canvas units.
class CanvasRect final : public Component, public CanvasRectSettings {
public:
    using Setup = CanvasRectSettings;

    explicit CanvasRect(const Setup& setup = {}) : CanvasRectSettings(setup) {}

    Rect Area() const;
};

/// The area of the object's CanvasRect; a point at its origin if it has none.
Rect AreaOf(const SceneObject& object);

}  // namespace qlor
