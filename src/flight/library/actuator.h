#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

/// A small physics library for winged aircraft and projectiles, apart from the orbiter's flight model. Its components
/// act only where a scene places them.
namespace qlor::Physics {

/// A rate-limited drive that poses parts of a model: it turns them about one of their axes (degrees) or slides them
/// along it (metres). It never passes its command or leaves its travel.
class Actuator {
public:
    /// One part that the actuator poses. The whole local rotation or position of the part is replaced.
    struct Target {
        enum class Dof { ROTATE, TRANSLATE };
        enum class Axis { X, Y, Z };

        Handle<SceneObject> transform;
        Dof dof = Dof::ROTATE;
        Axis axis = Axis::X;
        bool negative = false;

        /// The unit vector of `axis`, negated if `negative`. Throws InvalidOperationError for a value that is no axis.
        float3 vector() const;
    };

    /// Moves `CommandValue` to the same place in `Min`..`Max` that `normalizedCommand` has in
    /// `normalizedMin`..`normalizedMax`. It is not limited: `Move` keeps the position within the travel.
    void SetNormalizedCommand(float normalizedCommand, float normalizedMin, float normalizedMax);
    /// `Increase` for exactly 1, `Decrease` for exactly -1, else nothing.
    void StepDiscrete(float value);
    /// The command goes to the next detent above it; with none above, it stays.
    void Increase();
    /// The command goes to the next detent below it; with none below, it stays.
    void Decrease();
    /// 1 commands `Max`, -1 `Min`, anything else changes nothing.
    void MoveToLimit(float value);
    /// Moves toward the command for `deltaT` seconds at the rate for that direction, then poses the targets.
    void Move(float deltaT);

    float CurrentValue = 0;
    float CommandValue = 0;
    float Min = -30;
    float Max = 30;
    float IncreaseRate = 100;  ///< units per second
    float DecreaseRate = 100;
    std::vector<float> DiscreteValues;  ///< detents, ascending
    std::vector<Target> Targets;
};

}  // namespace qlor::Physics
