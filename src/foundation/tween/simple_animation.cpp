/*
 * Moves a member from a start value to an end value over time. The factories bind the member,
 * Start queues the tween with the manager, and the manager then calls animate at each step and
 * complete at the end. The state passes control between them: animate and setValue mark a tween as
 * pending completion, and complete turns that into finished and runs the callback. Cancel and
 * Terminate go through Stop instead, which runs the callback itself.
 */
#include "foundation/tween/simple_animation.h"

#include "engine/time/time.h"
#include "foundation/tween/simple_animation_manager.h"

namespace qlor {
namespace {

// The type picks the formula at compile time. An unsupported type throws only when used, because
// std::visit instantiates this for every alternative that a Value can hold.
template <class T>
Value Blend(const T& a, const T& b, float t) {
    if constexpr (std::same_as<T, quaternion>) {
        return SlerpUnclamped(a, b, t);
    } else if constexpr (std::same_as<T, Color32>) {
        // Channels are blended as floats and clamped, since an overshooting curve takes t past 1:
        // from 200 to 250 at t = 1.13 gives 256.5, which must end as 255 and not wrap round to a
        // dark channel.
        const auto byte = [t](float from, float to) {
            return static_cast<std::uint8_t>(Clamp(ToInt(LerpUnclamped(from, to, t)), 0, 255));
        };
        return Color32{byte(a.r, b.r), byte(a.g, b.g), byte(a.b, b.b), byte(a.a, b.a)};
    } else if constexpr (std::floating_point<T> || std::same_as<T, Color>) {
        return LerpUnclamped(a, b, t);
    } else if constexpr (requires { requires std::floating_point<typename T::value_type>; }) {
        return a + (b - a) * static_cast<typename T::value_type>(t);
    } else {
        throw ArgumentError("Can't interpolate a value of type {0}", kFullTypeName<T>);
    }
}

}  // namespace

double TIMING_REALTIME() { return Time::Now(); }

double TIMING_GAMETIME() { return Time::GameTime(); }

SimpleAnimation::Ptr SimpleAnimation::NewAnimation(AnimationTarget target, std::string_view member, Value endValue,
                                                   float duration, Curve curve, Timing timing) {
    // The empty Value marks a missing start value, which animate later fills from the member; -1
    // is the index for a member that is not addressed by element.
    return NewArrayAnimation(target, member, -1, Value(), std::move(endValue), duration, curve, std::move(timing));
}

SimpleAnimation::Ptr SimpleAnimation::NewAnimation(AnimationTarget target, std::string_view member, Value startValue,
                                                   Value endValue, float duration, Curve curve, Timing timing) {
    return NewArrayAnimation(target, member, -1, std::move(startValue), std::move(endValue), duration, curve,
                             std::move(timing));
}

SimpleAnimation::Ptr SimpleAnimation::NewArrayAnimation(AnimationTarget target, std::string_view member, int arrayIndex,
                                                        Value endValue, float duration, Curve curve, Timing timing) {
    return NewArrayAnimation(target, member, arrayIndex, Value(), std::move(endValue), duration, curve,
                             std::move(timing));
}

SimpleAnimation::Ptr SimpleAnimation::NewArrayAnimation(AnimationTarget target, std::string_view member, int arrayIndex,
                                                        Value startValue, Value endValue, float duration, Curve curve,
                                                        Timing timing) {
    // The constructor is private, which rules out std::make_shared. A shared pointer must own the
    // tween before Start calls shared_from_this.
    Ptr animation(new SimpleAnimation);
    if (target.object) {
        animation->target = target.object;
        animation->mTargetText = target.object->ToString();
        animation->mMember = target.object->FindMember(member, arrayIndex);
    } else {
        animation->mStaticTarget = target.type;
        animation->mMember = target.type->FindMember(member, arrayIndex);
    }
    animation->mMemberName = member;
    if (!animation->mMember) {
        throw ArgumentError(
            "Unable to initialize animation on {0}.{1}, neither property, field, or shader uniform found",
            animation->mTargetText, member);
    }
    animation->arrayIndex = arrayIndex;
    animation->mStartValue = std::move(startValue);
    animation->endValue = std::move(endValue);
    animation->duration = duration;
    // A null curve or timing keeps the member's default, which is ease-out on the real-time clock.
    if (curve) animation->curve = curve;
    if (timing) animation->timing = std::move(timing);
    return animation;
}

SimpleAnimation::Ptr SimpleAnimation::Start(Callback onComplete, double startTime, bool startTimeIsAbsolute) {
    if (state != State::INITIALIZED) {
        throw InvalidOperationError("Tried to start animation {0} while in state {1}", mTargetText, state);
    }
    mOnComplete = std::move(onComplete);
    // Start times are on the tween's own clock: with timing() at 100, a relative start of 2
    // becomes 102, while an absolute one is stored as given.
    mStartTime = startTimeIsAbsolute ? startTime : timing() + startTime;
    state = State::SCHEDULED;
    SimpleAnimationManager::Instance()->AddAnimation(shared_from_this());
    return shared_from_this();
}

Task<SimpleAnimation::Ptr> SimpleAnimation::StartTask(double startTime, bool startTimeIsAbsolute) {
    // The callback lets go of the source as it completes it, because the task's result then holds this tween.
    const TaskSource<Ptr> source;
    Start(
        [pending = std::optional(source)](SimpleAnimation& self) mutable {
            // Emptying the optional first also means that a second call would find nothing to
            // complete.
            if (const auto last = std::exchange(pending, std::nullopt)) last->Complete(self.shared_from_this());
        },
        startTime, startTimeIsAbsolute);
    return source.GetTask();
}

void SimpleAnimation::Cancel() { Stop(State::CANCELED); }

void SimpleAnimation::Terminate() {
    // The end value is written before the state changes. If the write fails, setValue marks the
    // tween as pending completion, and Stop then overwrites that with TERMINATED.
    setValue(endValue);
    Stop(State::TERMINATED);
}

void SimpleAnimation::Stop(State reason) {
    // The manager's list may hold the last other reference, so this one keeps the tween alive
    // until its callback has returned.
    const Ptr self = shared_from_this();
    state = reason;
    SimpleAnimationManager::Instance()->RemoveAnimation(*this);
    mOnComplete(*this);
}

Value SimpleAnimation::interpolate(const Value& a, const Value& b, float t, Curve curve) {
    // The curve is applied here, so Blend receives the shaped share, which can lie outside 0 to 1.
    return std::visit([&]<class T>(const T& from) { return Blend(from, ValueAs<T>(b), curve(t)); }, a);
}

void SimpleAnimation::animate() {
    if (state != State::SCHEDULED && state != State::RUNNING) {
        return LogError("Tried to animate {0} while in state {1}", mTargetText, state);
    }
    try {
        const double elapsed = timing() - mStartTime;
        // A tween that is not yet due stays SCHEDULED, which keeps it in the manager's schedule
        // for the next update.
        if (elapsed < 0) return;
        if (std::holds_alternative<std::monostate>(mStartValue)) mStartValue = LiveMember().get(endValue);
        state = State::RUNNING;

        // A start at 100, a duration of 10 and a clock at 102.5 give u = 0.25; ease-out makes that
        // 0.578, so a move from 0 to 8 stands at 4.625. A duration of zero or less goes straight
        // to the end and avoids the division.
        const float u = duration > 0 ? Clamp01(static_cast<float>(elapsed / duration)) : 1;
        const Value value = interpolate(mStartValue, endValue, u, curve);
        // The last step writes the end value itself, so neither rounding nor the curve's final
        // value can leave the member slightly off.
        setValue(u >= 1 ? endValue : value);
        // The setter may have cancelled or terminated this very tween. Overwriting that state
        // would make complete run the callback a second time.
        if (u >= 1 && !WasStopped()) state = State::PENDING_COMLETION;
    } catch (const std::exception& error) {
        LogWarning("[Animation] exception thrown when trying to animate value: {0}", error);
        state = State::PENDING_COMLETION;
    }
}

void SimpleAnimation::complete() {
    // Stop has already run the callback. A tween stopped while still scheduled reaches this point
    // later, when the manager hands it over.
    if (WasStopped()) return;
    if (state == State::PENDING_COMLETION) state = State::FINISHED;
    mOnComplete(*this);
}

void SimpleAnimation::setValue(const Value& value) {
    try {
        LiveMember().set(value);
    } catch (const std::exception& error) {
        LogWarning("[Animation] exception thrown when trying to set value: {0}", error);
        // The error goes no further than this; the new state makes the manager complete the tween.
        state = State::PENDING_COMLETION;
    }
}

const Member& SimpleAnimation::LiveMember() const {
    if (!mStaticTarget && !target) {
        throw NullReferenceError("The target of {0}.{1} has been destroyed", mTargetText, mMemberName);
    }
    return mMember;
}

bool SimpleAnimation::DrivesSameMember(const SimpleAnimation& other) const {
    // Two tweens whose objects are both gone do not count as rivals, hence the test of target
    // before the comparison.
    const bool sameOwner = mStaticTarget ? mStaticTarget == other.mStaticTarget : target && target == other.target;
    // The index counts too, so tweens on elements 0 and 1 of one array member run side by side.
    return sameOwner && mMemberName == other.mMemberName && arrayIndex == other.arrayIndex;
}

SimpleAnimation::Ptr OwnedTweens::Keep(SimpleAnimation::Ptr tween) {
    // Ended tweens are dropped at each call, so the list does not grow for as long as the owner
    // lives.
    std::erase_if(mTweens, [](const SimpleAnimation::Ptr& kept) { return kept->HasEnded(); });
    return mTweens.emplace_back(std::move(tween));
}

void OwnedTweens::CancelAll() {
    // A completion may start, and so keep, another tween.
    for (const SimpleAnimation::Ptr& tween : std::exchange(mTweens, {})) {
        // An earlier completion in this loop may have ended a later tween. One that was never
        // started has no callback and is in no manager list, so it is simply let go.
        if (!tween->HasEnded() && tween->state != SimpleAnimation::State::INITIALIZED) tween->Cancel();
    }
}

}  // namespace qlor
