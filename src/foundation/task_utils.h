#pragma once

#include "engine/net/web_request.h"
#include "foundation/singleton.h"

namespace qlor {

/// Waits that belong to no caller: they go on when the caller is disabled or destroyed, and across scene loads.
class TaskUtils : public Component {
public:
    static constexpr SingletonAttribute kSingleton{};
    static Handle<TaskUtils> SharedInstance() { return Singleton<TaskUtils>::INSTANCE(); }

    /// Hands a routine, whose first step has already run, to the shared component. If it throws, its task is faulted.
    static Task<> WrapCoroutine(Task<> routine) { return SharedInstance()->StartRoutine(std::move(routine)); }

    /// Completes with `operation` in the first later frame in which it `IsDone()`, whatever its outcome.
    template <class Operation>
    static Task<std::shared_ptr<Operation>> WrapYieldInstruction(std::shared_ptr<Operation> operation) {
        const std::function<bool()> isDone = [operation] { return operation->IsDone(); };
        co_await WrapCoroutine(Until(isDone));
        co_return operation;
    }

    /// Sends `request`, and completes with it once it is done, whatever its outcome.
    static Task<WebRequestPtr> WrapWebRequest(WebRequestPtr request) {
        request->Send();
        return WrapYieldInstruction(std::move(request));
    }

    static Task<> WaitForNextFrame() { return WrapCoroutine(NextFrame()); }
};

}  // namespace qlor
