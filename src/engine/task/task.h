#pragma once

/// Flows that take more than a frame are coroutines that return a Task.
///
/// A task starts at once and runs until it awaits something unfinished. It goes on whether or not anyone keeps the
/// Task, and always on the main thread: whoever completes the awaited thing resumes it. An exception faults the task;
/// it is rethrown in whoever awaits it, and logged at the end of the frame if nobody does.
///
/// A coroutine that is a member of a Component keeps the component's memory, so `this` never dangles. The component may
/// still have been destroyed meanwhile, in which case Object() and every handle to it throw. Take all other arguments
/// by value or as handles, and never capture in a lambda that is a coroutine.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace qlor {

template <class T = void>
class Task;

namespace detail {

class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    enum class Status { PENDING, COMPLETED, STOPPED };

    bool IsDone() const { return status != Status::PENDING; }
    /// Resumes the waiters.
    void Complete();
    void Stop();
    /// Takes over a coroutine that is about to start.
    void Adopt(std::coroutine_handle<> coroutine, std::shared_ptr<const void> owner);
    /// Called by the coroutine as it suspends on `awaited`, and as it ends.
    void WaitFor(TaskState& awaited);
    void Finish();
    /// Throws what the task threw, or InvalidOperationError if it has not completed.
    void CheckResult();

    Status status = Status::PENDING;
    std::exception_ptr fault;
    bool faultSeen = false;

private:
    void Resume();
    void DestroyCoroutine();

    std::coroutine_handle<> mCoroutine;
    std::shared_ptr<const void> mOwner;
    std::vector<std::shared_ptr<TaskState>> mWaiters;
    bool mRunning = false;
};

template <class T>
struct TaskStateOf : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
};

template <class T>
struct PromiseResult {
    void return_value(T value) { state->result = std::move(value); }
    std::shared_ptr<TaskStateOf<T>> state = std::make_shared<TaskStateOf<T>>();
};

template <>
struct PromiseResult<void> {
    void return_void() {}
    std::shared_ptr<TaskStateOf<void>> state = std::make_shared<TaskStateOf<void>>();
};

struct FinishTask {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { state->Finish(); }
    void await_resume() const noexcept {}
    TaskState* state;
};

}  // namespace detail

/// A shared view of one flow and its result. A default Task has already completed.
template <class T>
class Task {
public:
    Task() = default;

    bool IsDone() const { return !mState || mState->IsDone(); }
    bool IsFaulted() const { return mState && mState->fault; }

    /// The result of a task that has completed; rethrows its exception.
    T Result() const {
        if (mState) mState->CheckResult();
        if constexpr (!std::is_void_v<T>) return mState ? *mState->result : T{};
    }

    /// Ends the flow where it waits (or, if it is running, at its next wait), and with it every flow that awaits it.
    void Stop() const {
        if (mState) mState->Stop();
    }

    bool await_ready() const { return !mState; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> waiter) const {
        if (mState->status == detail::TaskState::Status::COMPLETED) return false;
        waiter.promise().state->WaitFor(*mState);
        return true;
    }
    T await_resume() const { return Result(); }

    struct promise_type : detail::PromiseResult<T> {
        promise_type() = default;
        template <class Self, class... Arguments>
        requires requires(Self& self) { self.KeepInMemory(); }
        explicit promise_type(Self& self, Arguments&...) : owner(self.KeepInMemory()) {}

        Task get_return_object() {
            this->state->Adopt(std::coroutine_handle<promise_type>::from_promise(*this), std::move(owner));
            return Task(this->state);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        detail::FinishTask final_suspend() noexcept { return {this->state.get()}; }
        void unhandled_exception() { this->state->fault = std::current_exception(); }

        std::shared_ptr<const void> owner;
    };

private:
    template <class Result>
    friend class TaskSource;

    explicit Task(std::shared_ptr<detail::TaskStateOf<T>> state) : mState(std::move(state)) {}

    std::shared_ptr<detail::TaskStateOf<T>> mState;
};

/// A task that is completed by hand, to make a callback awaitable. Copies share the task; only the first result counts.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(mState); }

    template <class... Result>
    void Complete(Result&&... result) const {
        if (mState->IsDone()) return;
        mState->result.emplace(std::forward<Result>(result)...);
        mState->Complete();
    }

private:
    std::shared_ptr<detail::TaskStateOf<T>> mState = std::make_shared<detail::TaskStateOf<T>>();
};

/// These complete between a frame's update and its late update, never in the frame that asked.
Task<> NextFrame();
Task<> Seconds(double seconds);
/// `condition` is asked once a frame.
Task<> Until(std::function<bool()> condition);

/// Completes after this frame's cameras, whether or not anything was drawn.
Task<> EndOfFrame();

/// A timed wait as an object, for code that polls `IsDone` or hands it to `TaskUtils::WrapYieldInstruction`. It is done
/// once `seconds` have passed on the frame clock (Time::Now) since it was made.
class TimedWait {
public:
    explicit TimedWait(double seconds);

    bool IsDone() const;
    /// Seconds on the frame clock.
    double Due() const { return mDue; }

private:
    double mDue;
};

}  // namespace qlor
