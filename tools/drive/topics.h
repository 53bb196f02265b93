#pragma once

#include "app/application_main.h"
#include "drive/player.h"

namespace qlor {
struct ClickableWidget;
}

namespace qlor::drive {

/// wait, until, expect, report
void AddScriptTopic(Player& player);
/// set, get, action; the application's states and its error counts
void AddApplicationTopic(Player& player);
/// grab, release, look and thumb, which show in the next frame; press, unmount and mount, which run their own; what
/// the game reads from the headset, and whether it is paused
void AddHeadsetTopic(Player& player);
/// the flight, its landing and the cost of its physics steps
void AddFlightTopic(Player& player);
/// click, and aim at a place on the planet; the labels of the widgets that can be clicked
void AddMenuTopic(Player& player);
/// One frame to aim, so that the widget hears the pointer enter, then the trigger down and up. False if it is a button
/// and did not take the click.
bool ClickOn(Player& player, const ClickableWidget& target);
/// roam: a random player
void AddRoamTopic(Player& player);
/// shot, measure; what a frame costs
void AddPictureTopic(Player& player);
/// the sky's clock, its observer and where it puts the sun and the moon
void AddSkyTopic(Player& player);

/// The game's main component, or none in a developer scene; asking never warns.
inline Handle<ApplicationMain> TheGame() {
    return Singleton<ApplicationMain>::hasInstance() ? ApplicationMain::INSTANCE() : Handle<ApplicationMain>{};
}

/// Chooses the graphics back end and has frames go undrawn. It comes before the scene, which may draw as it is built.
void PrepareDrawing(const Options& options);

}  // namespace qlor::drive
