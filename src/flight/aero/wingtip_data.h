#pragma once

#include "engine/math/math.h"

namespace qlor {

/// The flow at the two outermost wing sections, from which the vortices are drawn.
struct WingtipData {
    float leftAoa = 0;  ///< degrees
    float rightAoa = 0;
    float3 leftAirflow{0};  ///< m/s, body axes
    float3 rightAirflow{0};

    static WingtipData Lerp(const WingtipData& a, const WingtipData& b, float t) {
        return {qlor::Lerp(a.leftAoa, b.leftAoa, t), qlor::Lerp(a.rightAoa, b.rightAoa, t),
                qlor::Lerp(a.leftAirflow, b.leftAirflow, t), qlor::Lerp(a.rightAirflow, b.rightAirflow, t)};
    }
    bool operator==(const WingtipData&) const = default;
};

}  // namespace qlor
