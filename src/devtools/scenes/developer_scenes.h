#pragma once

#include <span>
#include <string_view>

namespace qlor {

/// Scenes for trying out the developer behaviours and the terrain preview, built into the running scene. The game
/// loads none of them.
///
/// "behaviours": a four-wheeled rover on raycast wheels driven from the keyboard, a cube and a sphere on tween loops, a
/// cube that destroys itself in mid-tween, the gravity check, the mesh and behaviour reports, and three cameras to
/// cycle through.
void BuildBehavioursScene();
/// "orbit": a spinning body that circles the planet 7,000 km from its centre, with the floating origin on it, seen from
/// above and behind.
void BuildOrbitScene();
/// "terrain-preview": the terrain and the sky at one place and moment, seen from the viewpoint south of it, with the
/// lighting that the preview publishes shown as swatches.
void BuildTerrainPreviewScene();
/// "terrain-origin": the terrain seen from a floating origin put at one place before the first frame.
void BuildTerrainOriginScene();
/// "flat-world": the behaviours scene's rover on the flat world's terrain, by a runway's markings, with cameras
/// behind it, high ahead of it and on it.
void BuildFlatWorldScene();

/// Their names, in the order above.
std::span<const std::string_view> DeveloperSceneNames();
/// Registers each under its name. Throws ArgumentError for a name that is not among them.
void RegisterDeveloperScene(std::string_view name);

}  // namespace qlor
