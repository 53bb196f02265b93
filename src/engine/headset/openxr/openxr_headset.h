#pragma once

#include <memory>

#include "engine/headset/headset.h"

namespace qlor {

/// The headset of the machine's OpenXR runtime. Throws an Error that says why when there is none to be had. Once it is
/// open nothing that the runtime does throws: a session that is lost or fails is logged, and the headset asks to quit.
std::unique_ptr<Headset> OpenXrHeadset();

}  // namespace qlor
