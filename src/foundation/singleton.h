#pragma once

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/scene/scene.h"

namespace qlor {

/// A class opts in with `static constexpr SingletonAttribute kSingleton{};`.
struct SingletonAttribute {
    bool allowAutoInstantiation = true;
};

/// The object "Singletons" at the top of the scene, which carries the components that were created on demand and
/// survives scene loads. An object of that name lower down is not it.
SceneObject& singletonContainer();

/// The one way to reach a manager. `T` is a Component or another Tracked class. The running engine owns the
/// registrations.
template <class T>
class Singleton {
public:
    /// The registered instance; else the only one in the scene, hidden or not; else a new one if `T` allows that; else
    /// a warning and an empty handle. Once found it is never looked for again, even after its destruction.
    static Handle<T> INSTANCE() {
        Slot& slot = PerEngine<Slot>();
        if (!slot.isFilled) FindOrCreate(slot);
        return slot.mSharedInstance;
    }

    /// Registers `instance`, which must be the first. Null clears the registration.
    static void SetINSTANCE(T* instance) {
        Attribute();
        Slot& slot = PerEngine<Slot>();
        if (instance && slot.isFilled) {
            throw InvalidOperationError("Only one singleton instance for type {0} allowed", kTypeName<T>);
        }
        slot.Fill(instance);
    }

    /// Never searches or creates.
    static bool hasInstance() { return PerEngine<Slot>().isFilled; }

private:
    struct Slot {
        void Fill(T* instance) {
            mSharedInstance = instance;
            isFilled = instance != nullptr;
        }

        Handle<T> mSharedInstance;
        bool isFilled = false;
        std::shared_ptr<void> owned;
    };

    static SingletonAttribute Attribute() {
        if constexpr (requires { T::kSingleton; }) {
            return T::kSingleton;
        } else {
            throw Error(
                "[Singleton] type {0} is not a Singleton (add the Singleton arrtibute to your class definition)",
                kTypeName<T>);
        }
    }

    static void FindOrCreate(Slot& slot) {
        const bool mayCreate = Attribute().allowAutoInstantiation;
        if constexpr (std::derived_from<T, Component>) {
            const std::vector<T*> found = Scene::Get().FindAll<T>(Hidden::INCLUDE);
            if (found.size() > 1) {
                throw InvalidOperationError("Multiple singleton objects of type {0} found!", kFullTypeName<T>);
            }
            if (found.size() == 1) return slot.Fill(found.front());
        }
        if (mayCreate) return slot.Fill(Create(slot));
        LogWarning(
            "[Singleton] not allowed to instanciate {0}, you need to manually add an instance of this class to your "
            "scene",
            kTypeName<T>);
    }

    static T* Create(Slot& slot) {
        if constexpr (!std::is_default_constructible_v<T>) {
            throw InvalidOperationError("[Singleton] {0} has no default constructor", kTypeName<T>);
        } else if constexpr (std::derived_from<T, Component>) {
            return &singletonContainer().Add<T>();
        } else {
            slot.owned = std::make_shared<T>();
            return static_cast<T*>(slot.owned.get());
        }
    }
};

}  // namespace qlor
