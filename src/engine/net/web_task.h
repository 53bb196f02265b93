#pragma once

#include "engine/net/web_request.h"
#include "engine/task/task.h"

namespace qlor::TaskUtils {

/// Sends `request`, and completes with it on the main thread once it is done, whatever its outcome.
Task<WebRequestPtr> WrapWebRequest(WebRequestPtr request);

}  // namespace qlor::TaskUtils
