#pragma once

#include "engine/headset/input.h"

namespace qlor {

enum class MouseButton { Left, Middle, Right, Count };

struct Mouse : Switches<MouseButton> {
    float2 position{0};  ///< Pixels from the window's bottom left corner.
    float2 motion{0};    ///< Since the last frame, right and up positive.
};

/// The four face buttons go by their place, since their letters differ from pad to pad.
enum class PadButton { South, East, West, North, Back, Start, LeftShoulder, RightShoulder, Count };

/// All zero and released while no gamepad is plugged in. Sticks are -1..1, right and forward positive.
struct Pad : Switches<PadButton> {
    float2 leftStick{0};
    float2 rightStick{0};
    float2 cross{0};
    bool leftTrigger = false;
    bool rightTrigger = false;
};

/// One frame of what the hands at a desk are doing.
struct DeskInput {
    Switches<Key> keys;
    Mouse mouse;
    Pad pad;
};

}  // namespace qlor
