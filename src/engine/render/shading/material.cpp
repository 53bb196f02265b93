/*
 * Lets code that knows a uniform only by its name read and write it on a material through one
 * getter and setter pair, and builds the unlit material.
 */
#include "engine/render/shading/material.h"

namespace qlor {

void Material::ListMembers(MemberSearch& members) {
    const UniformId id(members.Name());
    // The block keeps bare floats without their type, so the type held by `sample` picks the
    // getter; its value is ignored.
    const auto get = [this, id](const Value& sample) -> Value {
        if (std::holds_alternative<float>(sample)) return GetFloat(id);
        if (std::holds_alternative<float4>(sample)) return GetVector(id);
        if (std::holds_alternative<Color>(sample)) return GetColor(id);
        throw ArgumentError("Uniform {0} can only be read as a float, a vector or a colour", id.Name());
    };
    const auto set = [this, id](const Value& value) {
        if (const auto* number = std::get_if<float>(&value)) return SetFloat(id, *number);
        if (const auto* vector = std::get_if<float4>(&value)) return SetVector(id, *vector);
        if (const auto* color = std::get_if<Color>(&value)) return SetColor(id, *color);
        throw ArgumentError("Uniform {0} can only be set to a float, a vector or a colour", id.Name());
    };
    // Both lambdas hold a raw `this`, so they may only be called while the material lives.
    members.Offer({get, set});
}

std::shared_ptr<Material> MakeUnlitMaterial(const Color& color, std::shared_ptr<Texture> texture,
                                            const RenderState& state) {
    auto material = MakeMaterial("engine/unlit", state);
    material->SetColor(kMainColor, color);
    material->SetTexture(kMainTexture, std::move(texture));
    return material;
}

}  // namespace qlor
