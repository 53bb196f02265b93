#pragma once

#include "engine/core/names.h"
#include "engine/render/shading/shader_names.h"

namespace qlor {

/// The base of a renderer's table of uniform ids, each one line: `UniformId horizonStart = IdOf("horizonStart");`.
struct ShaderUniforms {
    /// The uniform of a field named "color", "Color" or "_color" is "_Color".
    static UniformId IdOf(std::string_view field) {
        if (field.starts_with('_')) field.remove_prefix(1);
        return "_" + ToUpper(field.substr(0, 1)) + std::string(field.substr(1));
    }
};

}  // namespace qlor
