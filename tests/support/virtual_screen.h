#pragma once

#include <string>

#include <sys/types.h>

#include "support/environment.h"

namespace qlor {

/// An X server of the test's own, 1280 by 720, that windows open on for as long as this exists.
class VirtualScreen {
public:
    VirtualScreen();
    ~VirtualScreen();

    /// Works its mouse and keyboard with xdotool, as in `Do("mousemove 10 20 click 1")`.
    void Do(const std::string& commands) const;

private:
    std::string StartServer();

    pid_t mServer = 0;
    ScopedVariable mDisplay{"DISPLAY", StartServer()};
    ScopedVariable mDriver{"SDL_VIDEODRIVER", "x11"};
};

}  // namespace qlor
