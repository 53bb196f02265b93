#pragma once

#include <memory>

#include "engine/render/device/device.h"

namespace qlor {

/// The back end for OpenGL ES 3.2. It draws with the context that is current on the main thread, which must stay so
/// for as long as the device lives. Throws an error that says what is needed if that context will not do.
std::unique_ptr<Device> MakeGlDevice();

/// The same with a context of its own, for pictures without a display.
std::unique_ptr<Device> MakeSurfacelessGlDevice();

}  // namespace qlor
