#pragma once

#include <memory>
#include <vector>

namespace qlor {

/// Holds the values of PerEngine(). The Engine has one; a test of plain calculation may make its own. The newest that
/// exists is in force. Values are destroyed in the reverse of the order they were made in.
class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// Throws InvalidOperationError when there is none.
    static Registry& Current() { return sCurrent ? *sCurrent : ThrowMissing(); }

    template <class T>
    T& Get() {
        static const std::size_t slot = NewSlot();
        if (slot >= mSlots.size() || !mSlots[slot]) Store(slot, std::make_shared<T>());
        return *static_cast<T*>(mSlots[slot].get());
    }

    void Clear();

private:
    [[noreturn]] static Registry& ThrowMissing();
    static std::size_t NewSlot();
    void Store(std::size_t slot, std::shared_ptr<void> value);

    static inline Registry* sCurrent = nullptr;
    Registry* mPrevious;
    std::vector<std::shared_ptr<void>> mSlots;
    std::vector<std::size_t> mOrder;
};

/// The running engine's one `T`, made on first use. It takes the place of a static variable, so that each engine, and
/// so each test, starts clean. Main thread only.
template <class T>
T& PerEngine() {
    return Registry::Current().Get<T>();
}

}  // namespace qlor
