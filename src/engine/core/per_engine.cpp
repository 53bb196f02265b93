/*
 * Chains registries through mPrevious, so the newest must be destroyed first, and numbers slots
 * for the whole program rather than for one registry.
 */
#include "engine/core/per_engine.h"

#include "engine/core/error.h"

namespace qlor {

Registry::Registry() : mPrevious(std::exchange(sCurrent, this)) {}

Registry::~Registry() {
    // Runs while this registry is still current, so that destructors calling PerEngine() reach it.
    Clear();
    sCurrent = mPrevious;
}

void Registry::Clear() {
    // mOrder is looked at afresh each round, so values made by those destructors go too.
    while (!mOrder.empty()) {
        const std::size_t slot = mOrder.back();
        mOrder.pop_back();
        const auto value = std::move(mSlots[slot]);  // Its destructor may use the registry.
    }
}

Registry& Registry::ThrowMissing() { throw InvalidOperationError("No engine is running"); }

std::size_t Registry::NewSlot() {
    static std::size_t count = 0;
    return count++;
}

void Registry::Store(std::size_t slot, std::shared_ptr<void> value) {
    if (slot >= mSlots.size()) mSlots.resize(slot + 1);
    mSlots[slot] = std::move(value);
    mOrder.push_back(slot);
}

}  // namespace qlor
