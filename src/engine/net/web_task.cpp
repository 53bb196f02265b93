/*
 * Sends the request, then waits on its done flag through Until and returns the same request.
 */
#include "engine/net/web_task.h"

namespace qlor::TaskUtils {

Task<WebRequestPtr> WrapWebRequest(WebRequestPtr request) {
    request->Send();
    const Task<> done = Until([request] { return request->IsDone(); });
    co_await done;
    co_return request;
}

}  // namespace qlor::TaskUtils
