/*
 * Keeps a component's state in step with its enabled flag and its object's activity. Changes go
 * through `Refresh`, which makes the callbacks that are due and tells the scene of arrivals;
 * departures are only flagged, and the scene clears its lists later.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace qlor {

const std::string& Component::Name() const { return Object().name; }

std::string Component::ToString() const {
    return Format("{0} ({1})", mObject ? std::string_view(Name()) : "a destroyed object", TypeName(typeid(*this)));
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    Refresh();
}

void Component::Destroy() {
    if (mObject) Scene::Get().mDoomedComponents.emplace_back(this);
}

Task<> Component::StartRoutine(Task<> routine) {
    // Finished tasks are dropped whenever a new one starts, so the list does not grow with every
    // routine ever run.
    std::erase_if(mRoutines, [](const Task<>& old) { return old.IsDone(); });
    return mRoutines.emplace_back(std::move(routine));
}

void Component::StopRoutines() {
    // The list is emptied first, so a routine that starts or stops others while it ends cannot
    // disturb this loop.
    for (const Task<>& routine : std::exchange(mRoutines, {})) routine.Stop();
}

void Component::Refresh() {
    if (!mObject || mDestroyed) return;
    if (!mCreated && mObject->IsActiveInHierarchy()) {
        // Set before the call, so that a `Refresh` from within OnCreate does not create twice.
        mCreated = true;
        Guarded("OnCreate", [&] { OnCreate(); });
    }
    // Asked again because OnCreate may have disabled the component or hidden its object.
    if (!mEnabled || !mObject->IsActiveInHierarchy()) return StopRunning();
    if (mRunning) return;
    mRunning = true;
    Scene::Get().mArrivals.emplace_back(this);
    Guarded("OnEnable", [&] { OnEnable(); });
}

void Component::StopRunning() {
    if (!mRunning) return;
    mRunning = false;
    // Makes the scene skip this component for the rest of the frame, though it is still in the
    // lists.
    mScheduled = false;
    Scene::Get().mHasDepartures = true;
    StopRoutines();
    Guarded("OnDisable", [&] { OnDisable(); });
}

void Component::Ignore(Phase phase) {
    mIgnores[phase] = true;
    Scene::Get().mHasDepartures = true;
}

void Component::LogFailure(const char* what) const {
    const std::string_view object = mObject ? std::string_view(Name()) : "a destroyed object";
    LogException(std::current_exception(), Format("{0}::{1} of {2}", TypeName(typeid(*this)), what, object));
}

bool Component::RunsBefore(const Component* a, const Component* b) {
    // Order 0 with sequence 9 comes before order 5 with sequence 2.
    return std::pair(a->mExecutionOrder, a->mSequence) < std::pair(b->mExecutionOrder, b->mSequence);
}

}  // namespace qlor
