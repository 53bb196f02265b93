#pragma once

#include "engine/core/event.h"
#include "engine/core/members.h"
#include "engine/task/task.h"
#include "foundation/tween/curves.h"

namespace qlor {

/// The clock of a tween, in seconds.
using Timing = std::function<double()>;

double TIMING_REALTIME();
double TIMING_GAMETIME();

/// What a tween drives: a member of an object, or a static member of a class (`kStaticMembers<Class>`).
struct AnimationTarget {
    AnimationTarget(Reflected& object) : object(&object) {}
    AnimationTarget(const StaticMembers& type) : type(&type) {}

    Reflected* object = nullptr;
    const StaticMembers* type = nullptr;
};

/// Moves one named member of one object, or one static member of a class, to a value:
///
///     co_await SimpleAnimation::NewAnimation(*this, "opacity", 0.0f, 0.5f, CURVE_LINEAR)->StartTask();
///
/// The values must have exactly the member's type. When a tween starts to run it cancels any other that drives the same
/// member. One that can't read or write, because its target is gone for instance, logs a warning and finishes.
class SimpleAnimation : public std::enable_shared_from_this<SimpleAnimation> {
public:
    enum class State { INITIALIZED, SCHEDULED, RUNNING, PENDING_COMLETION, FINISHED, CANCELED, TERMINATED };

    using Ptr = std::shared_ptr<SimpleAnimation>;
    using Callback = Listener<SimpleAnimation&>;

    /// None of these starts the tween. Without a start value, the member is read when the start time comes. They throw
    /// ArgumentError if the target lists no such member. A material takes any name that is not a field as a uniform.
    static Ptr NewAnimation(AnimationTarget target, std::string_view member, Value endValue, float duration,
                            Curve curve = nullptr, Timing timing = nullptr);
    static Ptr NewAnimation(AnimationTarget target, std::string_view member, Value startValue, Value endValue,
                            float duration, Curve curve = nullptr, Timing timing = nullptr);
    static Ptr NewArrayAnimation(AnimationTarget target, std::string_view member, int arrayIndex, Value endValue,
                                 float duration, Curve curve = nullptr, Timing timing = nullptr);
    static Ptr NewArrayAnimation(AnimationTarget target, std::string_view member, int arrayIndex, Value startValue,
                                 Value endValue, float duration, Curve curve = nullptr, Timing timing = nullptr);

    /// A tween starts once. `onComplete` runs however it ends.
    Ptr Start(Callback onComplete = {}, double startTime = 0, bool startTimeIsAbsolute = false);
    Ptr StartAt(double absoluteTime, Callback onComplete = {}) {
        return Start(std::move(onComplete), absoluteTime, true);
    }
    /// The task completes however the tween ends; the result's `state` tells how.
    Task<Ptr> StartTask(double startTime = 0, bool startTimeIsAbsolute = false);

    /// Stops where it is.
    void Cancel();
    /// Whether it has finished, been cancelled or been terminated.
    bool HasEnded() const { return state >= State::FINISHED; }
    /// Stops at the end value.
    void Terminate();

    /// Both values must be of one type. `t` is not limited.
    static Value interpolate(const Value& a, const Value& b, float t, Curve curve = CURVE_LINEAR);

    State state = State::INITIALIZED;
    Value endValue;
    float duration = 0;
    Curve curve = CURVE_EASE_OUT;
    Timing timing = TIMING_REALTIME;

private:
    friend class SimpleAnimationManager;

    SimpleAnimation() = default;

    void animate();
    void complete();
    void setValue(const Value& value);
    void Stop(State reason);
    const Member& LiveMember() const;
    bool WasStopped() const { return state == State::CANCELED || state == State::TERMINATED; }
    bool DrivesSameMember(const SimpleAnimation& other) const;

    Handle<Reflected> target;
    const StaticMembers* mStaticTarget = nullptr;  ///< For a static member, which has no target.
    std::string mTargetText;                       ///< How messages name the target; empty for a static member.
    std::string mMemberName;
    Member mMember;
    int arrayIndex = -1;
    Value mStartValue;
    double mStartTime = 0;
    Callback mOnComplete;
};

/// The tweens that one owner has started, so that those still going stop when the owner goes: a tween outliving its
/// target could only warn that the target has been destroyed. The owner calls `CancelAll` as it goes.
class OwnedTweens {
public:
    OwnedTweens() = default;
    OwnedTweens(const OwnedTweens&) = delete;
    OwnedTweens& operator=(const OwnedTweens&) = delete;

    /// Keeps `tween`, started or not yet, and returns it.
    SimpleAnimation::Ptr Keep(SimpleAnimation::Ptr tween);
    /// Cancels every kept tween that has not ended, which runs its completion.
    void CancelAll();

private:
    std::vector<SimpleAnimation::Ptr> mTweens;
};

}  // namespace qlor
