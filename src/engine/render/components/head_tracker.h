#pragma once

#include "engine/scene/component.h"

namespace qlor {

/// Gives its object the pose of the player's head before anything else is updated. The parent is tracking space.
class HeadTracker : public Component {
public:
    static constexpr int ExecutionOrder = -2000;

private:
    void OnEnable() override { OnUpdate(); }
    void OnUpdate() override;
};

}  // namespace qlor
