/*
 * Appends a suffix to the key for desk controls; the shorter form asks the running headset.
 */
#include "foundation/text/controls_wording.h"

#include "engine/headset/headset.h"

namespace qlor {

std::string ControlsKey(const std::string& key, bool headset) { return headset ? key : key + "_DESK"; }

std::string ControlsKey(const std::string& key) { return ControlsKey(key, Headset::Get().IsPresent()); }

}  // namespace qlor
