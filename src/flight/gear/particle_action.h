#pragma once

#include "engine/math/math.h"

namespace qlor {

/// One thing done to a wheel's touchdown effect, kept so that the replay can do it again.
struct ParticleAction {
    enum class Type { POSITION, ROTATION, DRAG, SPEED_MODIFIER_MULTIPLIER, PLAY, STOP };

    static ParticleAction SetPosition(int wheel, float3 position) { return {Type::POSITION, wheel, {position, 0}}; }
    static ParticleAction SetRotation(int wheel, quaternion q) { return {Type::ROTATION, wheel, {q.x, q.y, q.z, q.w}}; }
    static ParticleAction SetDrag(int wheel, float3 velocity) { return {Type::DRAG, wheel, {velocity, 0}}; }
    static ParticleAction SetSpeedModifier(int wheel, float multiplier) {
        return {Type::SPEED_MODIFIER_MULTIPLIER, wheel, {multiplier, 0, 0, 0}};
    }
    static ParticleAction Play(int wheel) { return {Type::PLAY, wheel}; }
    static ParticleAction Stop(int wheel) { return {Type::STOP, wheel}; }

    bool operator==(const ParticleAction&) const = default;

    Type type = Type::POSITION;
    int wheelDataIndex = 0;  ///< 0 left main, 1 right main, 2 nose
    float4 value{0};         ///< in scene axes
};

}  // namespace qlor
