#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene_object.h"

namespace qlor {

/// A template of a page, an overlay or a widget: it names an empty object and gives it its components and children.
using Blueprint = std::function<void(SceneObject&)>;

/// Makes a new child of `parent` from the template, named `name`. It stays hidden until it is whole, so that each of
/// its components finds all the others, and its name, when it is created.
inline SceneObject& Instantiate(const Blueprint& blueprint, SceneObject& parent, std::string name = {}) {
    SceneObject& instance = parent.AddChild(std::move(name), {.active = false});
    try {
        blueprint(instance);
    } catch (...) {
        instance.Destroy();
        throw;
    }
    instance.SetActive(true);
    return instance;
}

}  // namespace qlor
