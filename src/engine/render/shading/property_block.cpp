/*
 * Keeps uniform values in small lists that are searched by id. Numbers of every shape pass through
 * `SetNumbers` into one shared float vector, where an entry records offset, width and count, and
 * the getters come back through `FindNumbers` to copy out what fits. Textures and buffers sit in
 * lists of their own as shared pointers. A pointer from `FindNumbers` leads into the shared
 * vector, so it holds only until a number is set or the block is cleared.
 */
#include "engine/render/shading/property_block.h"

#include <algorithm>

namespace qlor {
namespace {

constexpr int kVectorWidth = 4;
constexpr int kMatrixWidth = 16;

/// Blocks hold a few dozen values at most, for which nothing beats a plain search.
auto* FindEntry(auto& entries, UniformId id) {
    const auto found = std::ranges::find_if(entries, [id](const auto& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

// An empty pointer is stored like any other and the entry stays; the lookups then return null,
// just as for an id that has no entry.
void SetResource(auto& entries, UniformId id, auto resource) {
    if (auto* entry = FindEntry(entries, id)) {
        entry->resource = std::move(resource);
    } else if (id) {
        entries.push_back({id, std::move(resource)});
    }
}

/// Copies element `index`, or as much of it as there is room for.
void ReadElement(PropertyBlock::Numbers numbers, int index, float* target, int room) {
    // A bad index, or the empty `Numbers` of an unset id, leaves the target as the caller filled
    // it, which is how the getters come to return zeros. A single float read as a vector copies
    // min(1, 4) = 1 component and gives (x, 0, 0, 0).
    if (index < 0 || index >= numbers.count) return;
    std::copy_n(numbers.data + ptrdiff_t(index) * numbers.width, std::min(numbers.width, room), target);
}

}  // namespace

void PropertyBlock::SetFloats(UniformId id, std::span<const float> values) {
    SetNumbers(id, {values.data(), 1, int(values.size())});
}

void PropertyBlock::SetVectors(UniformId id, std::span<const float4> values) {
    SetNumbers(id, {reinterpret_cast<const float*>(values.data()), kVectorWidth, int(values.size())});
}

void PropertyBlock::SetMatrices(UniformId id, std::span<const float4x4> values) {
    SetNumbers(id, {reinterpret_cast<const float*>(values.data()), kMatrixWidth, int(values.size())});
}

void PropertyBlock::SetTexture(UniformId id, std::shared_ptr<Texture> texture) {
    SetResource(mTextures, id, std::move(texture));
}

void PropertyBlock::SetBuffer(UniformId id, std::shared_ptr<ComputeBuffer> buffer) {
    SetResource(mBuffers, id, std::move(buffer));
}

void PropertyBlock::SetNumbers(UniformId id, Numbers numbers) {
    if (!id) return;
    NumberEntry* entry = FindEntry(mNumbers, id);
    // The fields not named here start at zero, so the first value with any floats in it takes the
    // branch below and gets its room.
    if (!entry) entry = &mNumbers.emplace_back(NumberEntry{.id = id});

    const int size = numbers.width * numbers.count;
    // A value that outgrows its room moves to the end of the storage, and its old floats lie idle
    // until `Clear`. With one vector stored at offset 0, setting a matrix under the same id gives
    // offset 4, capacity 16 and 20 floats in all. A smaller value keeps offset and capacity, so it
    // can grow back in place.
    if (size > entry->capacity) {
        entry->offset = int(mStorage.size());
        entry->capacity = size;
        mStorage.resize(mStorage.size() + size_t(size));
    }
    entry->width = numbers.width;
    entry->count = numbers.count;
    std::copy_n(numbers.data, size, mStorage.begin() + entry->offset);
}

// A number set from an empty span still counts as present, while an empty texture or buffer
// pointer does not.
bool PropertyBlock::Has(UniformId id) const { return FindEntry(mNumbers, id) || FindTexture(id) || FindBuffer(id); }

float4 PropertyBlock::GetVector(UniformId id, int index) const {
    float4 value(0);
    ReadElement(FindNumbers(id), index, &value.x, kVectorWidth);
    return value;
}

Color PropertyBlock::GetColor(UniformId id) const { return Color::From(GetVector(id)); }

float4x4 PropertyBlock::GetMatrix(UniformId id, int index) const {
    float4x4 value(0);
    ReadElement(FindNumbers(id), index, reinterpret_cast<float*>(&value), kMatrixWidth);
    return value;
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(UniformId id) const {
    const auto* entry = FindEntry(mTextures, id);
    return entry ? entry->resource : nullptr;
}

std::shared_ptr<ComputeBuffer> PropertyBlock::GetBuffer(UniformId id) const {
    const auto* entry = FindEntry(mBuffers, id);
    return entry ? entry->resource : nullptr;
}

void PropertyBlock::Clear() {
    // Entries and storage have to go together, since each entry's offset points into the storage.
    mNumbers.clear();
    mStorage.clear();
    mTextures.clear();
    mBuffers.clear();
}

PropertyBlock::Numbers PropertyBlock::FindNumbers(UniformId id) const {
    const NumberEntry* entry = FindEntry(mNumbers, id);
    return entry ? Numbers{mStorage.data() + entry->offset, entry->width, entry->count} : Numbers{};
}

const Texture* PropertyBlock::FindTexture(UniformId id) const {
    const auto* entry = FindEntry(mTextures, id);
    return entry ? entry->resource.get() : nullptr;
}

const ComputeBuffer* PropertyBlock::FindBuffer(UniformId id) const {
    const auto* entry = FindEntry(mBuffers, id);
    return entry ? entry->resource.get() : nullptr;
}

}  // namespace qlor
