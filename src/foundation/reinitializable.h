#pragma once

namespace qlor {

/// A component that returns to its initial state when a flight is restarted or left.
class IReinitializable {
public:
    virtual void Reinitialize() = 0;

protected:
    ~IReinitializable() = default;
};

}  // namespace qlor
