#include "foundation/singleton.h"

namespace qlor {

SceneObject& singletonContainer() {
    struct Cache {
        Handle<SceneObject> mSingletonContainer;
    };
    auto& container = PerEngine<Cache>().mSingletonContainer;
    if (!container) container = Scene::Get().FindByName("Singletons");
    if (!container) container = SceneObject::Create("Singletons");
    container->survivesSceneLoads = true;
    return *container;
}

}  // namespace qlor
