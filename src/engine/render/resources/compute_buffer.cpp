/*
 * Holds the size of a compute buffer and the bytes last given to it, raising the version at each
 * change.
 */
#include "engine/render/resources/compute_buffer.h"

#include "engine/core/error.h"

namespace qlor {

ComputeBuffer::ComputeBuffer(int count, int stride) : mCount(count), mStride(stride) {
    if (count < 1 || stride < 1) throw ArgumentError("A buffer can't have {0} elements of {1} bytes", count, stride);
}

void ComputeBuffer::SetBytes(std::span<const std::byte> bytes) {
    if (bytes.size() > SizeInBytes()) {
        throw OutOfRangeError("{0} bytes do not fit the {1} of buffer '{2}'", bytes.size(), SizeInBytes(), name);
    }
    // Nothing pads a shorter range, so `Bytes()` can be shorter than `SizeInBytes()`.
    mBytes.assign(bytes.begin(), bytes.end());
    MarkChanged();
}

}  // namespace qlor
