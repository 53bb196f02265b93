#pragma once

namespace qlor {

/// Registers the game's scenes by name, and loads the one that a run starts with.
void LoadFirstScene();

}  // namespace qlor
