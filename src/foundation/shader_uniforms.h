#pragma once

#include <concepts>
#include <tuple>
#include <utility>

#include "engine/core/names.h"
#include "engine/render/shading/shader_names.h"

namespace qlor {

/// Fills a renderer's table of uniform ids, which is a plain struct whose fields are declared once, by name:
///
///     struct Uniforms {
///         UniformId horizonStart;                 // _HorizonStart
///         UniformId _Elevation_TexelSize;         // _Elevation_TexelSize
///         std::array<UniformId, 4> shadowMaps{};  // not a UniformId: the table fills it itself
///     };
///     const Uniforms uniforms = ShaderUniforms::Resolve<Uniforms>();
struct ShaderUniforms {
    /// Each UniformId field gets the uniform named after it; fields of other types keep their initial values.
    template <class Table>
    static Table Resolve() {
        Table table{};
        const auto fields = TieFields(table);
        [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            (Fill(std::get<Index>(fields), kFieldNames<Table>[Index]), ...);
        }
        (std::make_index_sequence<std::tuple_size_v<decltype(fields)>>());
        return table;
    }

    /// The uniform of a field named "color", "Color" or "_color" is "_Color".
    static UniformId IdOf(std::string_view field) {
        if (field.starts_with('_')) field.remove_prefix(1);
        return "_" + ToUpper(field.substr(0, 1)) + std::string(field.substr(1));
    }

private:
    template <class Field>
    static void Fill(Field& field, std::string_view name) {
        if constexpr (std::same_as<Field, UniformId>) field = IdOf(name);
    }
};

}  // namespace qlor
