#pragma once

/// OpenXR's declarations, and the few helpers that make them comfortable. For this folder's own use.

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include <openxr/openxr.h>

#include "engine/core/error.h"
#include "engine/math/math.h"

namespace qlor::xr {

/// A call into the runtime failed.
struct CallError : Error {
    CallError(std::string_view call, XrResult failure);
    XrResult result;
};

/// Throws a CallError, naming `call`, unless `result` is one of the successes.
inline XrResult Check(XrResult result, std::string_view call) {
    if (XR_FAILED(result)) throw CallError(call, result);
    return result;
}

template <auto Destroy>
struct Destroyer {
    void operator()(auto* handle) const { Destroy(handle); }
};

template <class Handle, auto Destroy>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Destroyer<Destroy>>;

/// Calls `list(capacity, &count, items)` once for the count and once for the items, each of which starts as `blank`.
template <class Item>
std::vector<Item> Enumerate(std::string_view call, const auto& list, const Item& blank = {}) {
    std::uint32_t count = 0;
    Check(list(0, &count, nullptr), call);
    std::vector<Item> items(count, blank);
    Check(list(count, &count, items.data()), call);
    items.resize(count);
    return items;
}

// OpenXR is right-handed with z backward; mirroring z converts either way.

inline Pose FromXr(const XrPosef& pose) {
    const auto& [q, p] = pose;
    return {{p.x, p.y, -p.z}, {q.w, -q.x, -q.y, q.z}};
}

inline XrPosef ToXr(const Pose& pose) {
    const quaternion q = glm::normalize(pose.rotation);
    return {{-q.x, -q.y, q.z, q.w}, {pose.position.x, pose.position.y, -pose.position.z}};
}

/// Updates as much of `pose` as the runtime knows of `space` in `base`. False when it does not even know the attitude.
bool Locate(XrSpace space, XrSpace base, XrTime time, Pose& pose);

}  // namespace qlor::xr
