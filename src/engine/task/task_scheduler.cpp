/*
 * Completes waits whose condition holds, which runs the awaiting flows right there. Those flows
 * may add new waits, so each list is moved aside before it is walked. Finished tasks are let go in
 * ForgetFinished.
 */
#include "engine/task/task_scheduler.h"

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace qlor {

TaskScheduler& TaskScheduler::Get() { return PerEngine<TaskScheduler>(); }

Task<> TaskScheduler::AddWait(std::function<bool()> condition) {
    return mWaits.emplace_back(Wait{std::move(condition), Time::Frame(), {}}).source.GetTask();
}

Task<> TaskScheduler::AddEndOfFrameWait() { return mEndOfFrame.emplace_back().GetTask(); }

void TaskScheduler::ResumeDue() {
    std::swap(mWaits, mPolled);
    for (Wait& wait : mPolled) {
        try {
            // Without the frame test, NextFrame, whose condition is always true, could complete in
            // the frame that asked.
            if (wait.frame != Time::Frame() && wait.condition()) {
                wait.source.Complete();
            } else {
                mWaits.push_back(std::move(wait));
            }
        } catch (...) {
            LogException(std::current_exception(), "the condition of a wait");
            // The flows that await it stop with it instead of waiting forever.
            wait.source.GetTask().Stop();
        }
    }
    mPolled.clear();
}

void TaskScheduler::EndFrame() {
    for (const TaskSource<>& source : std::exchange(mEndOfFrame, {})) source.Complete();
    ForgetFinished();
}

void TaskScheduler::ForgetFinished() {
    std::erase_if(mTasks, [](const auto& task) {
        if (task->fault && !task->faultSeen) LogException(task->fault, "a task");
        return task->IsDone();
    });
}

void TaskScheduler::StopAll() {
    ForgetFinished();
    // Destroying a coroutine runs destructors, which may start tasks, so this repeats until none
    // is left.
    while (!mTasks.empty()) {
        for (const auto& task : std::exchange(mTasks, {})) task->Stop();
    }
    mWaits.clear();
    mEndOfFrame.clear();
}

}  // namespace qlor
