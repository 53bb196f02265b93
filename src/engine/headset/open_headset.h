#pragma once

#include <memory>

#include "engine/headset/headset.h"

namespace qlor {

/// A real headset if an OpenXR runtime answers; otherwise the desk, with a line in the log that says why. Throws an
/// Error that says what is needed when there are no usable graphics for either.
std::unique_ptr<Headset> OpenHeadset();

}  // namespace qlor
