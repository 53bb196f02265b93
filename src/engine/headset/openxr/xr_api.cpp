/*
 * Gives failed OpenXR calls readable names and locates one space in another.
 */
#include "engine/headset/openxr/xr_api.h"

#include <openxr/openxr_reflection.h>

namespace qlor::xr {
namespace {

std::string_view NameOfResult(XrResult result) {
#define QLOR_RESULT_CASE(name, value) \
    case name: return #name;
    // OpenXR's own list generates a case for each result. There is no default, so a code that the
    // list lacks falls through to the text below.
    switch (result) { XR_LIST_ENUM_XrResult(QLOR_RESULT_CASE) }
#undef QLOR_RESULT_CASE
    return "an unknown error";
}

}  // namespace

CallError::CallError(std::string_view call, XrResult failure)
    : Error("{0} failed with {1}", call, NameOfResult(failure)), result(failure) {}

// Fields whose flag is unset are not usable, so `pose` keeps its old value there. With a valid
// attitude but no position, only the rotation changes and the result is true.
bool Locate(XrSpace space, XrSpace base, XrTime time, Pose& pose) {
    XrSpaceLocation location{XR_TYPE_SPACE_LOCATION};
    Check(xrLocateSpace(space, base, time, &location), "xrLocateSpace");
    const Pose located = FromXr(location.pose);
    const bool hasAttitude = (location.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT) != 0;
    if (hasAttitude) pose.rotation = located.rotation;
    if (location.locationFlags & XR_SPACE_LOCATION_POSITION_VALID_BIT) pose.position = located.position;
    return hasAttitude;
}

}  // namespace qlor::xr
