/*
 * Runs an Xvfb child for a test, learns its display number through a pipe, and works it by running
 * xdotool in a shell.
 */
#include "support/virtual_screen.h"

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace qlor {

VirtualScreen::VirtualScreen() = default;

VirtualScreen::~VirtualScreen() {
    kill(mServer, SIGTERM);
    waitpid(mServer, nullptr, 0);
}

/// The server picks a free display and writes its number once it is ready.
std::string VirtualScreen::StartServer() {
    int ends[2];
    if (pipe(ends) != 0) throw Error("Can't make a pipe");
    const std::string writeEnd = std::to_string(ends[1]);
    mServer = fork();
    if (mServer < 0) throw Error("Can't start a process");
    if (mServer == 0) {
        // Ends the server too if the parent dies without running the destructor; the setting
        // survives the exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "1280x720x24", "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }
    // With this copy closed, a child that exits early makes read give 0, and the loop stops with a
    // bare ":" instead of waiting. A written "99" and newline give ":99".
    close(ends[1]);
    std::string display = ":";
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) display += digit;
    close(ends[0]);
    if (display == ":") throw Error("Xvfb did not start");
    return display;
}

void VirtualScreen::Do(const std::string& commands) const {
    if (std::system(("xdotool " + commands).c_str()) != 0) throw Error("xdotool {0} failed", commands);
}

}  // namespace qlor
