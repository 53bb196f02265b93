#pragma once

#include <string>

namespace qlor {

/// Hands a web address to the desktop's browser, with no shell in between, and does not wait for it. Anything but an
/// HTTP, HTTPS or absolute file address, or a machine with no way to open one, logs a warning and gives false.
bool OpenInBrowser(const std::string& url);

}  // namespace qlor
