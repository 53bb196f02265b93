/*
 * Looks up the container by name among the top-level objects, creates it if there is none, and
 * caches it per engine.
 */
#include "foundation/singleton.h"

#include <algorithm>

namespace qlor {

SceneObject& singletonContainer() {
    struct Cache {
        Handle<SceneObject> mSingletonContainer;
    };
    constexpr std::string_view kName = "Singletons";
    auto& container = PerEngine<Cache>().mSingletonContainer;
    if (!container) {
        const auto topLevel = Scene::Get().TopLevelObjects();
        // An inactive object of this name is passed over.
        const auto found = std::ranges::find_if(
            topLevel, [&](const SceneObject* object) { return object->IsActive() && object->name == kName; });
        if (found != topLevel.end()) container = *found;
    }
    if (!container) container = SceneObject::Create(std::string(kName));
    // Set on every call, so a container found in the scene is kept too.
    container->survivesSceneLoads = true;
    return *container;
}

}  // namespace qlor
