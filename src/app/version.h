#pragma once

#include <string_view>

namespace qlor {

/// The application's version as the build states it, "1.0.0": one number for the screens, the logs and the records.
std::string_view ApplicationVersion();

}  // namespace qlor
