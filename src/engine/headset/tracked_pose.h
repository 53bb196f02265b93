#pragma once

#include "engine/scene/component.h"

namespace qlor {

/// Gives its object the pose of the head or of the controller, before any other component's update. The object's parent
/// stands for tracking space.
class TrackedPose final : public Component {
public:
    static constexpr int ExecutionOrder = -2000;

    enum class Source {
        Head,
        Controller,
        Pointer,  ///< At the start of the pointing ray, with z along it.
    };

    explicit TrackedPose(Source source) : mSource(source) {}

private:
    void OnEnable() override { OnUpdate(); }
    void OnUpdate() override;

    Source mSource;
};

}  // namespace qlor
