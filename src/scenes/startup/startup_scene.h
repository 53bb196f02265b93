#pragma once

namespace qlor {

/// The optional start-up scene: the terrain archive's check and download, read like a console, on one panel two metres
/// ahead of the viewer. It loads "MainScene" when it is done. The game starts with "MainScene" itself, so this scene is
/// only loaded on purpose.
void BuildStartupScene();

}  // namespace qlor
