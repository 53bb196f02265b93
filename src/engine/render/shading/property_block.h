#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/shading/shader_names.h"

namespace qlor {

class ComputeBuffer;
class Texture;

/// Values for a shader's uniforms, by name. A draw takes each uniform from its own block if that has it, else from
/// the material, else from the globals; failing all three a number is zero, a texture white and a shadow map lit.
/// Setting a value again at the same size, and assigning one block to another, allocate nothing once warm.
class PropertyBlock {
public:
    /// `count` elements of `width` floats each.
    struct Numbers {
        const float* data = nullptr;
        int width = 0;
        int count = 0;
    };

    void SetFloat(UniformId id, float value) { SetNumbers(id, {&value, 1, 1}); }
    /// Exact up to 2^24.
    void SetInt(UniformId id, int value) { SetFloat(id, float(value)); }
    /// A `vec2` or `vec3` uniform takes the first components.
    void SetVector(UniformId id, const float4& value) { SetNumbers(id, {&value.x, 4, 1}); }
    void SetVector(UniformId id, const float3& value) { SetVector(id, float4(value, 0)); }
    /// Colours are in linear light and reach the shader unchanged.
    void SetColor(UniformId id, const Color& value) { SetVector(id, value.Rgba()); }
    void SetMatrix(UniformId id, const float4x4& value) { SetNumbers(id, {&value[0].x, 16, 1}); }
    void SetFloats(UniformId id, std::span<const float> values);
    void SetVectors(UniformId id, std::span<const float4> values);
    void SetMatrices(UniformId id, std::span<const float4x4> values);
    /// An empty pointer lets the next source in line supply the value.
    void SetTexture(UniformId id, std::shared_ptr<Texture> texture);
    void SetBuffer(UniformId id, std::shared_ptr<ComputeBuffer> buffer);

    bool Has(UniformId id) const;
    /// The getters give zeros, or an empty pointer, for what was never set. `index` selects within an array.
    float GetFloat(UniformId id) const { return GetVector(id).x; }
    int GetInt(UniformId id) const { return int(GetFloat(id)); }
    float4 GetVector(UniformId id, int index = 0) const;
    Color GetColor(UniformId id) const;
    float4x4 GetMatrix(UniformId id, int index = 0) const;
    std::shared_ptr<Texture> GetTexture(UniformId id) const;
    std::shared_ptr<ComputeBuffer> GetBuffer(UniformId id) const;

    /// Forgets every value and keeps the memory.
    void Clear();

    Numbers FindNumbers(UniformId id) const;
    const Texture* FindTexture(UniformId id) const;
    const ComputeBuffer* FindBuffer(UniformId id) const;

private:
    struct NumberEntry {
        UniformId id;
        int offset, capacity, width, count;
    };
    template <class Resource>
    struct ResourceEntry {
        UniformId id;
        std::shared_ptr<Resource> resource;
    };

    void SetNumbers(UniformId id, Numbers numbers);

    std::vector<NumberEntry> mNumbers;
    std::vector<float> mStorage;
    std::vector<ResourceEntry<Texture>> mTextures;
    std::vector<ResourceEntry<ComputeBuffer>> mBuffers;
};

}  // namespace qlor
