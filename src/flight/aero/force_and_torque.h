/*
 * Keeps a force and its torque together so that contributions add up in one step; the sum is
 * meaningful only if the torques share one reference point.
 */
#pragma once

#include "engine/math/math.h"

namespace qlor {

struct ForceAndTorque {
    static const ForceAndTorque zero;

    float3 force{0};   ///< N
    float3 torque{0};  ///< N·m

    ForceAndTorque& operator+=(const ForceAndTorque& other) {
        force += other.force;
        torque += other.torque;
        return *this;
    }
    friend ForceAndTorque operator+(ForceAndTorque a, const ForceAndTorque& b) { return a += b; }
};

inline const ForceAndTorque ForceAndTorque::zero{};

}  // namespace qlor
