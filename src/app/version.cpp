/*
 * Hands out the text that the build supplies as QLOR_VERSION.
 */
#include "app/version.h"

namespace qlor {

std::string_view ApplicationVersion() { return QLOR_VERSION; }

}  // namespace qlor
