#pragma once

#include <array>
#include <memory>

#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "foundation/tween/simple_animation.h"

namespace qlor {

class Material;

/// Loops the controller on the controls card: each pass turns it from its top to its side in 5 s, while the trigger
/// is pulled, let go and pulled again, lighting up as it goes in. Runs on real time, so a paused flight still shows it.
///
/// Each time the component is enabled it starts one flow of passes, which ends at the first pass boundary at which
/// the component is no longer running. Disabling it cancels every tween of the pass; the turn then stops where it is.
class CssInfoControllerAnim final : public Component {
public:
    struct Setup {
        std::shared_ptr<Material> buttonMaterial;  ///< The trigger's; its "_Color" goes from black to white.
        Handle<SceneObject> controllerRoot;        ///< The whole controller, turned.
        Handle<SceneObject> triggerButton;         ///< Pulled by a turn about its own x axis.
    };

    explicit CssInfoControllerAnim(Setup setup) : mSetup(std::move(setup)) {}

    /// The pass's tweens: element 0 the turn, which the pass awaits, then the trigger's three moves and its
    /// colour's three changes. Filled anew by every pass.
    std::array<SimpleAnimation::Ptr, 7> animations;

    /// The number of passes begun so far.
    int passes() const { return mPasses; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Task<> Flow();
    Task<> Pass();

    Setup mSetup;
    int mPasses = 0;
};

}  // namespace qlor
