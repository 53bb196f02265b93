#pragma once

namespace qlor {

/// Registers the game's scenes by name: "MainScene", and "StartupScene", which checks the terrain archive first.
void RegisterScenes();
/// Registers them, and loads the one that a run starts with: "StartupScene" when the build names the terrain
/// archive's address, else "MainScene".
void LoadFirstScene();

}  // namespace qlor
