#pragma once

#include "foundation/singleton.h"
#include "foundation/tween/simple_animation.h"

namespace qlor {

/// Steps every started tween once a frame, before ordinary components update.
class SimpleAnimationManager : public Component {
public:
    static constexpr SingletonAttribute kSingleton{};
    static constexpr int ExecutionOrder = -500;
    static Handle<SimpleAnimationManager> Instance() { return Singleton<SimpleAnimationManager>::INSTANCE(); }

    void AddAnimation(SimpleAnimation::Ptr animation) { mScheduledAnimations.push_back(std::move(animation)); }
    /// Removes that very tween from the running ones, never another on the same member.
    void RemoveAnimation(const SimpleAnimation& animation);

    /// Drops every tween and runs its callback. It writes no end values, and tweens that the callbacks start go on.
    void CancelAllAnimations();

private:
    using Animations = std::vector<SimpleAnimation::Ptr>;

    void OnUpdate() override;
    /// Steps the scheduled tweens and returns those that have left that state, one for each member.
    Animations StepScheduled();
    void HandOver(const SimpleAnimation::Ptr& animation);
    void StepRunning();

    Animations mScheduledAnimations;
    Animations mAnimations;
    Animations mSnapshot;
};

}  // namespace qlor
