/*
 * Starts xdg-open as a child process with the address as its single argument, and leaves a
 * detached thread to collect the exit status so that no zombie remains.
 */
#include "engine/net/browser.h"

#include <array>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace qlor {

bool OpenInBrowser(const std::string& url) {
    // The required prefix also keeps the address from starting with a dash, which the opener could
    // take for an option.
    if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("file:///")) {
        LogWarning("Won't open {0}: it is neither a web address nor a file's", url);
        return false;
    }
    std::string opener = "xdg-open";
    std::string address = url;
    const std::array<char*, 3> arguments{opener.data(), address.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value here; errno is not used.
    if (const int error = posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments.data(), environ)) {
        LogWarning("Can't open {0} with {1}: {2}", url, opener, std::generic_category().message(error));
        return false;
    }
    // The opener may live as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace qlor
