#pragma once

#include "engine/core/per_engine.h"
#include "engine/math/math.h"

namespace qlor {

/// Values that the flight leaves for a developer to watch in the debugger.
struct DebugReadouts {
    static DebugReadouts& Get() { return PerEngine<DebugReadouts>(); }

    float3 wow{0};          ///< lbf on the nose, left and right wheel
    float3 wowMax{0};       ///< the most so far
    float2 wheelbrakes{0};  ///< the left and right command
};

}  // namespace qlor
