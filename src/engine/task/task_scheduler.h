#pragma once

#include "engine/task/task.h"

namespace qlor {

/// Completes the waits of task.h as the frames go by, and keeps every unfinished coroutine. The Engine drives it.
class TaskScheduler {
public:
    static TaskScheduler& Get();
    ~TaskScheduler() { StopAll(); }

    void ResumeDue();
    /// Completes the end-of-frame waits, then logs the faults that nobody awaited.
    void EndFrame();
    void StopAll();

    void Keep(std::shared_ptr<detail::TaskState> task) { mTasks.push_back(std::move(task)); }
    Task<> AddWait(std::function<bool()> condition);
    Task<> AddEndOfFrameWait();

private:
    struct Wait {
        std::function<bool()> condition;
        int frame;
        TaskSource<> source;
    };

    void ForgetFinished();

    std::vector<std::shared_ptr<detail::TaskState>> mTasks;
    std::vector<Wait> mWaits;
    std::vector<Wait> mPolled;
    std::vector<TaskSource<>> mEndOfFrame;
};

}  // namespace qlor
