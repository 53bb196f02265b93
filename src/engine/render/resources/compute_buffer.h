#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/resources/graphics_resource.h"

namespace qlor {

/// An array of fixed-size elements on the device. Shaders see it as the storage block of the name it is set under:
/// `layout(std430, binding = 0) readonly buffer _Points { vec4 points[]; };`. Each block of a shader needs a binding
/// number of its own.
class ComputeBuffer : public GraphicsResource {
public:
    /// `stride` is the size of an element in bytes. The content is undefined until it is set or computed.
    ComputeBuffer(int count, int stride);

    int Count() const { return mCount; }
    int Stride() const { return mStride; }
    size_t SizeInBytes() const { return size_t(mCount) * size_t(mStride); }

    /// Fills the buffer from its start with a contiguous range, which must fit.
    template <class Range>
    void SetData(const Range& elements) {
        SetBytes(std::as_bytes(std::span(elements)));
    }
    void SetBytes(std::span<const std::byte> bytes);

    /// What was last set, not what a compute shader has written since.
    std::span<const std::byte> Bytes() const { return mBytes; }

private:
    int mCount;
    int mStride;
    std::vector<std::byte> mBytes;
};

}  // namespace qlor
