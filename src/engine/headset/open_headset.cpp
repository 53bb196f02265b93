/*
 * Turns a failure to open the OpenXR headset into a fallback to the desk.
 */
#include "engine/headset/open_headset.h"

#include "engine/core/log.h"
#include "engine/headset/desk/desk_headset.h"
#include "engine/headset/openxr/openxr_headset.h"

namespace qlor {

std::unique_ptr<Headset> OpenHeadset() {
    try {
        return OpenXrHeadset();
    } catch (const Error& error) {
        LogInfo("Playing at the desk, without a headset: {0}", error.what());
    }
    // Stands outside the try, so its own errors reach the caller.
    return std::make_unique<DeskHeadset>();
}

}  // namespace qlor
