#pragma once

#include <memory>

#include "engine/headset/desk/desk_input.h"

namespace qlor {

/// Every gamepad that is plugged in, read as one. They may come and go at any time.
class Gamepad {
public:
    Gamepad();
    ~Gamepad();

    Pad Read();

private:
    struct Devices;
    std::unique_ptr<Devices> mDevices;
};

}  // namespace qlor
