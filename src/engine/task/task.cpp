/*
 * Carries a coroutine from start to end and passes its outcome to whatever awaits it. WaitFor puts
 * a flow on the awaited state's list, and that state's Complete resumes it directly, so a chain of
 * flows can unwind inside one call. Stop spreads along the same lists.
 */
#include "engine/task/task.h"

#include "engine/core/error.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/time.h"

namespace qlor {
namespace detail {

void TaskState::Adopt(std::coroutine_handle<> coroutine, std::shared_ptr<const void> owner) {
    TaskScheduler::Get().Keep(shared_from_this());
    mCoroutine = coroutine;
    mOwner = std::move(owner);
    mRunning = true;
}

void TaskState::WaitFor(TaskState& awaited) {
    // Cleared first so that Stop can destroy the coroutine here, which is also where a flow
    // stopped in mid-run ends.
    mRunning = false;
    if (status == Status::STOPPED || awaited.status == Status::STOPPED) return Stop();
    awaited.mWaiters.push_back(shared_from_this());
}

void TaskState::Resume() {
    // A waiter that was stopped meanwhile is still on the awaited state's list, but its coroutine
    // is gone.
    if (IsDone()) return;
    mRunning = true;
    mCoroutine.resume();
}

void TaskState::Finish() {
    // The coroutine's promise holds a reference to this state, so `self` has to outlast its
    // destruction.
    const auto self = shared_from_this();
    mRunning = false;
    DestroyCoroutine();
    if (!IsDone()) Complete();
}

void TaskState::Complete() {
    const auto self = shared_from_this();
    status = Status::COMPLETED;
    for (const auto& waiter : std::exchange(mWaiters, {})) waiter->Resume();
}

void TaskState::Stop() {
    if (status == Status::COMPLETED) return;
    const auto self = shared_from_this();
    status = Status::STOPPED;
    // A coroutine can't be destroyed while it is executing; WaitFor or Finish does it later.
    if (!mRunning) DestroyCoroutine();
    for (const auto& waiter : std::exchange(mWaiters, {})) waiter->Stop();
}

void TaskState::DestroyCoroutine() {
    if (mCoroutine) std::exchange(mCoroutine, nullptr).destroy();
    mOwner.reset();
}

void TaskState::CheckResult() {
    if (status != Status::COMPLETED) throw InvalidOperationError("The task has not completed");
    faultSeen = true;
    if (fault) std::rethrow_exception(fault);
}

}  // namespace detail

Task<> NextFrame() {
    return Until([] { return true; });
}

Task<> Seconds(double seconds) {
    return Until([due = Time::Now() + seconds] { return Time::Now() >= due; });
}

Task<> Until(std::function<bool()> condition) { return TaskScheduler::Get().AddWait(std::move(condition)); }

Task<> EndOfFrame() { return TaskScheduler::Get().AddEndOfFrameWait(); }

TimedWait::TimedWait(double seconds) : mDue(Time::Now() + seconds) {}

bool TimedWait::IsDone() const { return Time::Now() >= mDue; }

}  // namespace qlor
