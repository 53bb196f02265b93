#pragma once

#include "engine/scene/layers.h"

/// The game's layers. The default one holds the ground's collider, and is all that wheels and the radar altimeter see.
namespace qlor::Layers {

inline constexpr Layer kScenery{8};      ///< The planet, the sky and the airfields.
inline constexpr Layer kMarkers{9};      ///< What the menus add to the planet: site markers and the corridor.
inline constexpr Layer kVehicle{10};     ///< The orbiter from outside.
inline constexpr Layer kFlightDeck{11};  ///< The orbiter from inside.
inline constexpr Layer kMenu{12};        ///< The menu's surface, the controller and its laser.
inline constexpr Layer kTitles{13};
inline constexpr Layer kTargets{14};  ///< Bodies that projectiles can hit.
inline constexpr Layer kHud{15};      ///< The HUD's symbols, seen only by its own camera.
inline constexpr Layer kMenuCanvas{
    16};  ///< The flat menu canvas, seen only by the camera that draws it for the surface.
inline constexpr Layer kInfoCanvas{17};  ///< The flight's information cards, seen only by the camera that draws them.
inline constexpr Layer kInfoModel{18};   ///< The controller that the controls card shows, seen only by its own camera.
inline constexpr Layer kMenuModel{19};   ///< The controller that the onboarding shows, seen only by its own camera.
inline constexpr Layer kMenuHud{20};     ///< The onboarding's demonstration HUD, seen only by its own camera.

}  // namespace qlor::Layers
