/*
 * Each update first animates the scheduled tweens, hands those that have started to the running
 * list, then steps that list and completes what is done. A tween handed over is therefore stepped
 * again in the same update. Setters and callbacks can change both lists, so a tween is checked
 * against the live list and taken off it before its completion runs.
 */
#include "foundation/tween/simple_animation_manager.h"

namespace qlor {

using enum SimpleAnimation::State;

namespace {

bool Holds(const std::vector<SimpleAnimation::Ptr>& animations, const SimpleAnimation::Ptr& animation) {
    return std::ranges::find(animations, animation) != animations.end();
}

}  // namespace

void SimpleAnimationManager::RemoveAnimation(const SimpleAnimation& animation) {
    // Only the running list is searched; a tween stopped while scheduled leaves the schedule
    // through HandOver in a later update.
    std::erase_if(mAnimations, [&](const auto& running) { return running.get() == &animation; });
}

void SimpleAnimationManager::CancelAllAnimations() {
    // Both lists are emptied before the first callback, so whatever the callbacks start lands in
    // fresh lists and is not completed here.
    Animations all = std::exchange(mScheduledAnimations, {});
    for (auto& running : std::exchange(mAnimations, {})) all.push_back(std::move(running));
    for (const auto& animation : all) {
        try {
            animation->complete();
        } catch (const std::exception& error) {
            LogWarning("[Animation] exception thrown by a completion callback: {0}", error);
        } catch (...) {
            LogWarning("[Animation] exception thrown by a completion callback: an unknown exception");
        }
    }
}

void SimpleAnimationManager::OnUpdate() {
    for (const auto& animation : StepScheduled()) Guarded("a tween's callback", [&] { HandOver(animation); });
    StepRunning();
    // The copy shares ownership, so clearing it lets finished tweens be destroyed.
    mSnapshot.clear();
}

SimpleAnimationManager::Animations SimpleAnimationManager::StepScheduled() {
    Animations started;
    for (const auto& animation : mSnapshot = mScheduledAnimations) {
        if (!Holds(mScheduledAnimations, animation)) continue;
        if (animation->state == SCHEDULED) animation->animate();
        const auto isRival = [&](const auto& other) { return other->DrivesSameMember(*animation); };
        // If two tweens on one member come due together, the second stays in the schedule, already
        // RUNNING. The next update hands it over without animating it first, and it then replaces
        // the other.
        if (animation->state != SCHEDULED && std::ranges::none_of(started, isRival)) started.push_back(animation);
    }
    return started;
}

void SimpleAnimationManager::HandOver(const SimpleAnimation::Ptr& animation) {
    // Nothing to erase means that an earlier callback emptied the schedule and this tween's
    // completion has already been dealt with.
    const bool droppedMeanwhile = std::erase(mScheduledAnimations, animation) == 0;
    if (droppedMeanwhile) return;
    if (animation->state != RUNNING) return animation->complete();

    const auto found =
        std::ranges::find_if(mAnimations, [&](const auto& old) { return old->DrivesSameMember(*animation); });
    // This copy is needed because push_back may invalidate the iterator. It also keeps the old
    // tween alive while Cancel takes it off the list.
    const SimpleAnimation::Ptr replaced = found == mAnimations.end() ? nullptr : *found;
    mAnimations.push_back(animation);
    if (replaced) replaced->Cancel();
}

void SimpleAnimationManager::StepRunning() {
    // Setters and callbacks may start and stop any tween, so both passes walk a copy, skipping those dropped meanwhile.
    for (const auto& animation : mSnapshot = mAnimations) {
        if (animation->state == RUNNING && Holds(mAnimations, animation)) animation->animate();
    }
    for (const auto& animation : mSnapshot) {
        if (animation->state != PENDING_COMLETION || std::erase(mAnimations, animation) == 0) continue;
        Guarded("a tween's callback", [&] { animation->complete(); });
    }
}

}  // namespace qlor
