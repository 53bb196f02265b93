#pragma once

#include <memory>
#include <string>

#include "engine/core/members.h"
#include "engine/task/task.h"

namespace qlor {

class SceneObject;
struct Contact;

/// A behaviour of a SceneObject, which owns it. Add one with `object.Add<T>(constructor arguments)`.
///
/// The constructor only stores values: the object is not known until OnCreate. The engine then calls, in this order:
///   OnCreate      once, as soon as the object is active in the hierarchy (at once, unless it or a parent is hidden)
///   OnEnable      whenever the component becomes both enabled and active
///   OnStart       once, at the start of the frame after it was first enabled
///   OnFixedStep, OnUpdate, OnLateUpdate      each frame, from the frame after it was enabled
///   OnDisable     the counterpart of OnEnable
///   OnDestroy     the counterpart of OnCreate, at the end of the frame in which it was destroyed
/// Within each, components run by ExecutionOrder and then in the order they were added. An exception ends that one call
/// and is logged.
class Component : public Reflected, public std::enable_shared_from_this<Component> {
public:
    /// A class hides this with its own value to run earlier (lower) or later than others.
    static constexpr int ExecutionOrder = 0;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Throws NullReferenceError once the component has been destroyed.
    SceneObject& Object() const { return *mObject; }
    /// The object's name.
    const std::string& Name() const;
    /// "name (Class)".
    std::string ToString() const override;

    bool IsEnabled() const { return mEnabled; }
    /// May be called by the constructor, for a component that starts disabled.
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable.
    bool IsRunning() const { return mRunning; }

    /// The component stays whole until the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return mDestroyed; }

    /// Ties a task to this component: it is stopped when the component is disabled, hidden or destroyed.
    Task<> StartRoutine(Task<> routine);
    void StopRoutines();

    /// Used by Task, so that `this` stays valid in a member coroutine.
    std::shared_ptr<const void> KeepInMemory() const { return weak_from_this().lock(); }

    /// Runs `callback` and logs what it throws, naming this component and `what`.
    void Guarded(const char* what, const auto& callback) {
        try {
            callback();
        } catch (...) {
            LogFailure(what);
        }
    }

private:
    friend class Scene;
    friend class SceneObject;
    friend class PhysicsWorld;

    enum Phase { kFixedStep, kUpdate, kLateUpdate, kPhaseCount };

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // A component that does not override one of these three drops out of that list at its first call.
    virtual void OnFixedStep() { Ignore(kFixedStep); }
    virtual void OnUpdate() { Ignore(kUpdate); }
    virtual void OnLateUpdate() { Ignore(kLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// The rigid body on this object has begun to touch a collider.
    virtual void OnContact(const Contact&) {}
    /// The application has gone into the background or come back, and is about to end. Disabled components hear these
    /// too.
    virtual void OnApplicationPaused(bool /*paused*/) {}
    virtual void OnQuit() {}

    /// Makes the calls that a change of the enabled flag or of the object's activity asks for.
    void Refresh();
    void StopRunning();
    /// Leaves the list of that phase at the start of the next frame.
    void Ignore(Phase phase);
    void LogFailure(const char* what) const;
    static bool RunsBefore(const Component* a, const Component* b);

    bool mScheduled = false;  ///< Running since before this frame began.
    bool mIgnores[kPhaseCount] = {};
    bool mEnabled = true;
    bool mCreated = false;
    bool mRunning = false;
    bool mStarted = false;
    bool mDestroyed = false;
    int mExecutionOrder = 0;
    std::int64_t mSequence = 0;
    Handle<SceneObject> mObject;
    std::vector<Task<>> mRoutines;
};

}  // namespace qlor
