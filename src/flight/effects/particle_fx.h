#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace qlor {

/// Makes one instance of an effect as a child of `parent`.
using EffectTemplate = std::function<SceneObject&(SceneObject& parent)>;

/// The vehicle's particle effects. Any template may be empty.
struct ParticleFX {
    struct WheelParticleEffects {
        bool isStationary = false;  ///< stays where the wheel touched down, instead of moving with its leg
        EffectTemplate leftMainWheel;
        EffectTemplate rightMainWheel;
        EffectTemplate noseWheel;
    };

    WheelParticleEffects TouchdownOnConcrete;
    WheelParticleEffects TouchdownOnSand;
    EffectTemplate WingtipVortex;  ///< has a `ParticleSystem` on its root that emits along +z
};

/// Notes, on a stationary touchdown effect, how fast the vehicle went past.
class ParticleDragBehaviour final : public Component {
public:
    float3 Velocity{0};  ///< m/s, scene axes
    float halfLifeSeconds = 1;
};

}  // namespace qlor
