#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qlor {

class Material;

/// Materials that are lit by the same lights. Their shaders include `sky/lit.glsl`. Fill it before its first frame:
/// keywords are switched only when the number of lights changes.
struct VDLightGroup {
    std::string name;
    std::vector<std::shared_ptr<Material>> materials = {};
};

using VDLightGroups = std::vector<std::shared_ptr<VDLightGroup>>;

}  // namespace qlor
