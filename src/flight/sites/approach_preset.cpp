/*
 * Converts an approach preset to and from plain data, which refers to the scenery by name instead
 * of by object.
 */
#include "flight/sites/approach_preset.h"

#include "engine/scene/scene.h"

namespace qlor {

ApproachPresetData ApproachPreset::Data() const { return {*this, Scenery->name}; }

void ApproachPreset::SetData(const ApproachPresetData& data) {
    // Hidden objects are searched too. An unknown name throws before the assignment, so the preset
    // stays unchanged.
    SceneObject* scenery = Scene::Get().FindByName(data.SceneryName, Hidden::INCLUDE);
    if (!scenery) throw InvalidCastError("{0} is not a scene object", data.SceneryName);
    *this = {data, scenery};
}

}  // namespace qlor
