#pragma once

#include <memory>

#include "engine/core/members.h"
#include "engine/render/shading/property_block.h"
#include "engine/render/shading/render_state.h"
#include "engine/render/shading/shader.h"

namespace qlor {

/// The texture and the tint that most shaders have.
inline const UniformId kMainTexture = "_MainTex";
inline const UniformId kMainColor = "_Color";

/// A shader with values for its uniforms, its keywords and the way it is blended and tested. A draw uses what the
/// material holds when a camera renders, not what it held when the draw was queued. A copy is independent of the
/// original, but shares its textures and buffers.
class Material : public PropertyBlock, public Reflected {
public:
    explicit Material(const Shader& shader, const RenderState& state = {}) : state(state), mShader(&shader) {}

    std::string name;
    RenderState state;
    /// These and the global keywords together select the variant.
    KeywordSet keywords;

    const Shader& GetShader() const { return *mShader; }
    /// "name (Material)".
    std::string ToString() const override { return name + " (Material)"; }
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

protected:
    /// Any name is a uniform: a float, a four-component vector or a colour.
    void ListMembers(MemberSearch& members) override;

private:
    const Shader* mShader;
};

inline std::shared_ptr<Material> MakeMaterial(std::string_view shaderName, const RenderState& state = {}) {
    return std::make_shared<Material>(Shader::Find(shaderName), state);
}

/// A material that shows `color` times the vertex colours times `texture`, if there is one, and takes no light.
std::shared_ptr<Material> MakeUnlitMaterial(const Color& color, std::shared_ptr<Texture> texture = {},
                                            const RenderState& state = {});

}  // namespace qlor
