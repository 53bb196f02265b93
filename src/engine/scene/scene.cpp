/*
 * Owns the object tree and drives its components through each frame. `BeginFrame` brings the phase
 * lists up to date and starts newcomers, the three phases run from those lists, and `EndFrame`
 * destroys what was doomed and then loads a requested scene. Callbacks may thus change the scene
 * freely, since their requests are queued and carried out at these fixed points.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/layer_costs.h"
#include "engine/time/time.h"

namespace qlor {

Scene& Scene::Get() { return PerEngine<Scene>(); }

Scene::Scene() : mRoot(new SceneObject) {}

Scene::~Scene() { delete mRoot; }

void Scene::Register(std::string name, std::function<void()> build) { mBuilders[std::move(name)] = std::move(build); }

// Normally only notes the name for `EndFrame`, so a later call in the same frame replaces an
// earlier one. The very first scene, before any frame has passed, is built at once. An unknown
// name throws before anything changes.
void Scene::Load(const std::string& name) {
    if (!mBuilders.contains(name)) throw ArgumentError("There is no scene named {0}", name);
    mPendingLoad = name;
    if (Time::Frame() == 0 && mName.empty()) LoadPending();
}

void Scene::LoadPending() {
    for (SceneObject* object : mRoot->Children()) {
        // Only the flag of top-level objects counts; their children stay or go with them.
        if (!object->survivesSceneLoads) object->Destroy();
    }
    DestroyDoomed();
    // The request is cleared before the builder runs, so a builder may itself ask for another
    // scene, which then waits for the next `EndFrame`.
    mName = std::exchange(mPendingLoad, {});
    Time::Get().mSceneLoadTime = Time::GameTime();
    mBuilders.at(mName)();
}

SceneObject* Scene::FindBy(std::string SceneObject::*field, std::string_view text, Hidden hidden) {
    SceneObject* found = nullptr;
    mRoot->ForEachInTree(hidden, [&](SceneObject& object) {
        // The walk goes on after a match, but the first one is kept. The root is internal and
        // never returned.
        if (!found && &object != mRoot && object.*field == text) found = &object;
    });
    return found;
}

void Scene::BeginFrame() {
    // Must come before the arrivals. A component stopped and restarted within one frame is still
    // in the lists, and would be in them twice if it were not taken out first.
    DropDepartures();
    if (mArrivals.empty()) return;

    // Cleared before any callback runs, so that the components that these start arrive for the next frame.
    std::vector<Component*>& arrivals = mArrivingScheduled;
    arrivals.clear();
    for (const auto& arrival : mArrivals) {
        // A component switched on, off and on again has two entries here; the exchange lets only
        // the first through. Entries that were destroyed or stopped meanwhile are passed over.
        if (arrival && arrival->mRunning && !std::exchange(arrival->mScheduled, true))
            arrivals.push_back(arrival.Get());
    }
    mArrivals.clear();
    std::ranges::sort(arrivals, Component::RunsBefore);
    // One by one, after those that run alike: a merge would borrow a buffer from the heap, and a page's camera
    // arrives every other frame.
    for (auto& list : mPhases) {
        for (Component* component : arrivals)
            list.insert(std::ranges::upper_bound(list, component, Component::RunsBefore), component);
    }
    for (Component* component : arrivals) {
        // An earlier OnStart may have stopped this one. It is then skipped without being marked as
        // started, so its OnStart comes when it next arrives.
        if (!component->mScheduled || std::exchange(component->mStarted, true)) continue;
        component->Guarded("OnStart", [&] { component->OnStart(); });
    }
}

void Scene::DropDepartures() {
    if (!std::exchange(mHasDepartures, false)) return;
    for (int phase = 0; phase < Component::kPhaseCount; ++phase) {
        std::erase_if(mPhases[phase], [&](const Component* c) { return !c->mScheduled || c->mIgnores[phase]; });
    }
}

template <void (Component::*Callback)()>
void Scene::RunPhase(Component::Phase phase, const char* name) {
    // The lists change only between frames, so callbacks may enable, disable and destroy what they like. A component
    // that does not override the callback asks to leave the list itself (Component::Ignore).
    const std::span<Component* const> list = mPhases[phase];
    if (LayerCosts::Get().enabled) {
        // Each pass runs until the end or until a callback throws, and the next resumes after the
        // culprit. If the third of ten throws, `RunFrom` returns 3 and the fourth is next. The try
        // block is thus entered once more per exception, not once per component.
        for (std::size_t next = 0; next < list.size();) next = RunFrom<Callback, true>(list, next, name);
    } else {
        for (std::size_t next = 0; next < list.size();) next = RunFrom<Callback, false>(list, next, name);
    }
}

template <void (Component::*Callback)(), bool Timed>
std::size_t Scene::RunFrom(std::span<Component* const> list, std::size_t first, const char* name) {
    // The components lie apart in memory: asking for the next ones early keeps the loop from waiting on each.
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = first;
    try {
        for (; i < list.size(); ++i) {
            if (i + kLookAhead < list.size()) __builtin_prefetch(list[i + kLookAhead]);
            Component* component = list[i];
            // Stopped by a callback earlier in this frame.
            if (!component->mScheduled) continue;
            if constexpr (Timed) {
                // Read before the call, so the time goes to the layer the object had at the start
                // even if the callback moves it. A call that throws adds no time.
                const Layer layer = component->Object().layer;
                const auto start = std::chrono::steady_clock::now();
                (component->*Callback)();
                LayerCosts::Get().AddTime(layer, std::chrono::steady_clock::now() - start);
            } else {
                (component->*Callback)();
            }
        }
    } catch (...) {
        // `i` is declared outside the try block so that it still names the component that threw.
        list[i]->LogFailure(name);
        return i + 1;
    }
    return i;
}

void Scene::FixedStep() { RunPhase<&Component::OnFixedStep>(Component::kFixedStep, "OnFixedStep"); }

void Scene::Update() { RunPhase<&Component::OnUpdate>(Component::kUpdate, "OnUpdate"); }

void Scene::LateUpdate() { RunPhase<&Component::OnLateUpdate>(Component::kLateUpdate, "OnLateUpdate"); }

void Scene::EndFrame() {
    DestroyDoomed();
    if (!mPendingLoad.empty()) LoadPending();
}

void Scene::ForEachCreated(const char* what, const std::function<void(Component&)>& call) {
    // Works on a list taken beforehand, so components added by a callback neither disturb the loop
    // nor hear this call.
    std::vector<Component*> all = FindAll<Component>(Hidden::INCLUDE);
    std::ranges::sort(all, Component::RunsBefore);
    for (Component* component : all) {
        if (component->mCreated) component->Guarded(what, [&] { call(*component); });
    }
}

void Scene::NotifyPaused(bool paused) {
    ForEachCreated("OnApplicationPaused", [&](Component& component) { component.OnApplicationPaused(paused); });
}

void Scene::NotifyQuit() {
    ForEachCreated("OnQuit", [](Component& component) { component.OnQuit(); });
}

void Scene::DestroyEverything() {
    // Repeats because an OnDestroy may create new top-level objects. Unlike a scene load, it
    // spares none.
    while (!mRoot->Children().empty()) {
        for (SceneObject* object : mRoot->Children()) object->Destroy();
        DestroyDoomed();
    }
}

void Scene::DestroyDoomed() {
    // Objects go last, because the callbacks of their components may doom, or add, more.
    std::vector<Handle<SceneObject>> objects;
    // Each round gathers the components that are newly doomed, directly or through their object,
    // and retires them. Only a round that finds none goes on to delete the objects, so whatever
    // the callbacks doom or add in the meantime is retired first.
    while (!mDoomedComponents.empty() || !mDoomedObjects.empty() || !objects.empty()) {
        for (auto& object : std::exchange(mDoomedObjects, {})) objects.push_back(std::move(object));
        // Drops handles whose object is already gone.
        std::erase(objects, Handle<SceneObject>());

        std::vector<std::shared_ptr<Component>> components;
        const auto doom = [&](Component* component) {
            // The flag lets a component through once, even if it was doomed itself and its object
            // and a parent were too.
            if (component && !std::exchange(component->mDestroyed, true)) {
                components.push_back(component->shared_from_this());
            }
        };
        for (const auto& component : std::exchange(mDoomedComponents, {})) doom(component.Get());
        for (const auto& object : objects)
            std::ranges::for_each(object->FindAllInTree<Component>(Hidden::INCLUDE), doom);

        if (!components.empty()) {
            Retire(std::move(components));
            continue;
        }
        for (const auto& object : std::exchange(objects, {})) {
            // An object may have gone with a parent deleted earlier in this loop.
            if (!object) continue;
            std::erase(object->mParent->mChildren, object.Get());
            delete object.Get();
        }
    }
}

void Scene::Retire(std::vector<std::shared_ptr<Component>> components) {
    // Last to first, and all still reachable meanwhile, so that each can take leave of what it was built on.
    std::ranges::sort(components, [](const auto& a, const auto& b) { return Component::RunsBefore(b.get(), a.get()); });
    // Every component is disabled before the first OnDestroy runs.
    for (const auto& component : components) component->StopRunning();
    for (const auto& component : components) {
        if (component->mCreated) component->Guarded("OnDestroy", [&] { component->OnDestroy(); });
    }
    // The phase lists hold plain pointers, so the components must leave them before they are
    // released below.
    DropDepartures();
    for (const auto& component : components) {
        // Catches routines started since the component stopped, such as by its OnDestroy.
        component->StopRoutines();
        component->Expire();
        // Clears the link to the object and gives up the object's share of the component. The list
        // in this function still holds one, so the component lives at least until the loop is
        // over.
        std::erase(std::exchange(component->mObject, nullptr)->mComponents, component);
    }
}

}  // namespace qlor
