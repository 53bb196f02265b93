#pragma once

#include "engine/core/asset_bundle.h"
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

    /// Completes in the next frame with the bundle of the file at `path`, or null when there is none (with a warning
    /// that names the file). An exception on the way faults the task.
    static Task<AssetBundlePtr> LoadAssetBundleFromFileAsync(Path path) {
        const auto load = co_await WrapYieldInstruction(AssetBundleLoad::FromFile(path));
        if (!load->assetBundle) LogWarning("[AssetBundle] {0}", load->error);
        co_return load->assetBundle;
    }

    /// Downloads an archive and completes with its bundle, or with null (and a warning) when the transfer fails or
    /// the answer is no archive.
    static Task<AssetBundlePtr> LoadAssetBundleFromURL(std::string url) {
        const auto request = co_await WrapWebRequest(WebRequest::Get(url));
        if (!request->Succeeded()) {
            LogWarning("[AssetBundle] Can't download {0}: status {1}, {2}", url, request->StatusCode(),
                       request->ErrorText());
            co_return nullptr;
        }
        try {
            co_return AssetBundle::LoadFromMemory(request->Body(), url);
        } catch (const FileError& error) {
            LogWarning("[AssetBundle] {0}", error);
            co_return nullptr;
        }
    }

    static Task<> WaitForNextFrame() { return WrapCoroutine(NextFrame()); }
};

}  // namespace qlor
