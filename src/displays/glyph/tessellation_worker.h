#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace qlor::glyph {

class CommandQueue;

/// A thread of its own that executes one command queue at a time. The owner starts an execution, leaves the queue
/// alone until `IsDone` says it has finished, and then reads the output: finishing is the only hand-over, so nothing
/// locks. The thread starts with the first execution and is joined when the worker is destroyed, so a queue that
/// outlives its worker is never touched after it.
class TessellationWorker {
public:
    TessellationWorker() = default;
    TessellationWorker(const TessellationWorker&) = delete;
    TessellationWorker& operator=(const TessellationWorker&) = delete;
    ~TessellationWorker();

    /// Executes `queue` on the thread. Only once the last execution is done.
    void Start(CommandQueue& queue);
    /// True when the last execution has finished, successfully or not, and before the first.
    bool IsDone() const { return mFinished.load(std::memory_order_acquire) == mStarted; }
    /// Waits until `IsDone`.
    void Wait() const;
    /// Why the last execution stopped early, or empty. Read only once it is done.
    const std::string& Failure() const { return mFailure; }

private:
    void Run();

    std::thread mThread;
    CommandQueue* mQueue = nullptr;
    uint32_t mStarted = 0;  ///< executions asked for; the owner's alone
    std::atomic<uint32_t> mRequested{0};
    std::atomic<uint32_t> mFinished{0};
    std::atomic<bool> mStopping{false};
    std::string mFailure;
};

}  // namespace qlor::glyph
