#pragma once

#include "engine/render/image.h"

namespace qlor {

/// The picture shown for a player who has no avatar of their own: a pilot in a flight helmet on a round badge, drawn
/// here rather than loaded, so that it is always there. `size` is the side in pixels; outside the badge it is clear.
Image DrawDefaultAvatar(int size = 256);

}  // namespace qlor
