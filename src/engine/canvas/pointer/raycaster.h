#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace qlor {

class Raycaster;

enum class MoveDirection { Left, Right, Up, Down };

/// The state of the pointer in one frame.
struct PointerEvent {
    /// In the scene's frame. A pointer without one has only a position.
    std::optional<Ray> ray = {};
    /// Where the pointer is on a canvas, from its bottom left corner. A raycaster that maps the ray writes this.
    float2 position{0};
    /// The pointer's button is held, in a press that did not begin on a canvas. Raycasters learn of a press one frame
    /// after it began, and of its end likewise, so they see even the shortest.
    bool eligibleForClick = false;
    MoveDirection moveDirection = MoveDirection::Left;  ///< Only in a `Move` event.
};

/// Something that lies under the pointer.
struct PointerHit {
    Handle<SceneObject> object;
    Handle<Raycaster> module;
    int index = 0;           ///< Its place in the list of hits, where the first wins.
    bool isGraphic = false;  ///< Otherwise it is a bare surface, which lets a press through.
    float3 worldPosition{0};
    float3 worldNormal{0};
};

/// Is asked in every frame, while it is running, what lies under the pointer. A class that overrides `OnEnable` or
/// `OnDisable` must call this one's.
class Raycaster : public Component {
public:
    /// Appends its hits, the frontmost first.
    virtual void Raycast(PointerEvent& eventData, std::vector<PointerHit>& resultAppendList) = 0;

    /// The running ones, in the order they were enabled.
    static const std::vector<Handle<Raycaster>>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qlor
