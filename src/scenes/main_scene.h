#pragma once

namespace qlor {

/// Registers the game's scenes by name: "MainScene", and "StartupScene", which checks the terrain archive first.
void RegisterScenes();
/// Registers them, and loads the one that a run starts with.
void LoadFirstScene();

}  // namespace qlor
