#pragma once

#include <string>

#include "engine/core/files.h"

namespace qlor {

/// The first page of the player's manual, which ships in the program's own assets.
Path ManualPath();

/// An absolute path as a browser's file address, with every byte but the unreserved ones and "/" escaped.
std::string FileAddress(const Path& path);

/// Hands the manual to the desktop's browser. A manual that is not there logs a warning that names it and gives false,
/// as does a machine with no browser.
bool OpenManual(const Path& manual = ManualPath());

}  // namespace qlor
