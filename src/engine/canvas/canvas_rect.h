#pragma once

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
    Rect Moved(float2 offset) const { return {min + offset, max + offset}; }

    bool operator==(const Rect&) const = default;
};

/// Where a rectangle lies in its parent's. Its corners are tied to anchor points, given as shares of the parent's
/// width and height from its bottom left corner, and lie `offsetMin` and `offsetMax` canvas units from them. Where the
/// two anchors differ along an axis the rectangle stretches with its parent; where they agree its size is fixed.
struct CanvasRectSettings {
    float2 anchorMin{0.5f};
    float2 anchorMax{0.5f};
    float2 offsetMin{-50};
    float2 offsetMax{50};
    /// Where the object's origin lies in the rectangle: (0, 0) is the bottom left corner and (1, 1) the top right.
    float2 pivot{0.5f};

    /// `size` units large, with its pivot at `position` from the anchor point `anchor`, which is also the pivot.
    static CanvasRectSettings Fixed(float2 size, float2 anchor = float2(0.5f), float2 position = float2(0)) {
        return {anchor, anchor, position - anchor * size, position + (1.0f - anchor) * size, anchor};
    }
    /// The parent's rectangle less `margin` on every side.
    static CanvasRectSettings Filling(float margin = 0) {
        return {float2(0), float2(1), float2(margin), -float2(margin)};
    }
};

/// Gives an object on a canvas its extent, in the object's own x-y plane and in canvas units. Under a parent that has
/// a CanvasRect, `LayOut` moves the object's origin to the pivot of the rectangle that the anchors give; at the top
/// of a canvas the object stays where it is and its parent counts as a point at its origin.
class CanvasRect final : public Component, public CanvasRectSettings {
public:
    using Setup = CanvasRectSettings;

    explicit CanvasRect(const Setup& setup = {}) : CanvasRectSettings(setup) {}

    /// Relative to the object's origin.
    Rect Area() const;
    /// In the parent's frame, wherever the object now is.
    Rect AreaInParent() const;

    float2 Size() const { return Area().Size(); }
    /// Changes the offsets so that the pivot stays where it is.
    void SetSize(float2 size);
};

/// The area of the object's CanvasRect; a point at its origin if it has none.
Rect AreaOf(const SceneObject& object);

/// Places every object of the tree under `root` that has a CanvasRect within its parent's, parents first.
void LayOut(SceneObject& root);

}  // namespace qlor
