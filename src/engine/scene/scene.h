#pragma once

#include <deque>
#include <functional>
#include <map>
#include <span>

#include "engine/scene/scene_object.h"

namespace qlor {

/// Everything that exists: it owns the objects and calls their components in order.
class Scene {
public:
    static Scene& Get();

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Names a function that fills the scene with objects.
    void Register(std::string name, std::function<void()> build);
    /// At the end of the frame, destroys all but the objects that survive scene loads and builds the named scene.
    /// Before the first frame it does so at once. Throws ArgumentError for an unknown name.
    void Load(const std::string& name);
    const std::string& Name() const { return mName; }

    /// Every `T` in the scene, depth first.
    template <class T>
    std::vector<T*> FindAll(Hidden hidden = Hidden::SKIP) {
        return mRoot->FindAllInTree<T>(hidden);
    }

    /// The first object with that name or tag, or null.
    SceneObject* FindByName(std::string_view name, Hidden hidden = Hidden::SKIP) {
        return FindBy(&SceneObject::name, name, hidden);
    }
    SceneObject* FindByTag(std::string_view tag) { return FindBy(&SceneObject::tag, tag, Hidden::SKIP); }

    /// The objects at the top of the scene, in order. The view ends when one is added, moved or removed.
    std::span<SceneObject* const> TopLevelObjects() const { return mRoot->Children(); }

private:
    friend class Component;
    friend class Engine;
    friend class SceneObject;

    SceneObject& Root() { return *mRoot; }
    SceneObject* FindBy(std::string SceneObject::*field, std::string_view text, Hidden hidden);

    /// Starts and schedules the components that were enabled during the last frame.
    void BeginFrame();
    void FixedStep();
    void Update();
    void LateUpdate();
    /// Carries out the destructions and the scene load that were asked for.
    void EndFrame();
    void NotifyPaused(bool paused);
    void NotifyQuit();
    void DestroyEverything();

    template <void (Component::*Callback)()>
    void RunPhase(Component::Phase phase, const char* name);
    /// Calls the components from `first` on; after one that throws, returns the index of the next. `Timed`: each call's
    /// time counts to its object's layer in LayerCosts.
    template <void (Component::*Callback)(), bool Timed>
    static std::size_t RunFrom(std::span<Component* const> list, std::size_t first, const char* name);
    void ForEachCreated(const char* what, const std::function<void(Component&)>& call);
    void DropDepartures();
    void DestroyDoomed();
    void Retire(std::vector<std::shared_ptr<Component>> components);
    void LoadPending();

    SceneObject* mRoot;
    std::string mName;
    std::string mPendingLoad;
    std::map<std::string, std::function<void()>> mBuilders;
    std::vector<Component*> mPhases[Component::kPhaseCount];
    std::vector<Handle<Component>> mArrivals;
    // Buffers kept between uses, so that switching objects on and off in a flight's steps allocates nothing once
    // warm. One activity buffer per nesting level: an OnEnable may switch other objects.
    std::vector<Component*> mArrivingScheduled;
    std::deque<std::vector<Component*>> mActivityBuffers;
    std::size_t mActivityDepth = 0;
    std::vector<Handle<Component>> mDoomedComponents;
    std::vector<Handle<SceneObject>> mDoomedObjects;
    std::int64_t mNextSequence = 0;
    bool mHasDepartures = false;
};

}  // namespace qlor
