#pragma once

#include <string>

namespace qlor {

/// The translation key of a text that speaks of the controls: `key` as it stands for the hand controller of a headset,
/// `key` + "_DESK" for the mouse and keyboard at a desk. Each such text has both rows in the table.
std::string ControlsKey(const std::string& key, bool headset);
/// The same for the controls of the running engine's headset, or of the desk that stands in for it.
std::string ControlsKey(const std::string& key);

}  // namespace qlor
