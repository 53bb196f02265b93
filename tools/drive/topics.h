#pragma once

#include "drive/player.h"

namespace qlor::drive {

/// wait, until, expect, report
void AddScriptTopic(Player& player);
/// set, get, action; the application's states and its error counts
void AddApplicationTopic(Player& player);
/// grab, release, look and thumb, which show in the next frame; press, unmount and mount, which run their own
void AddHeadsetTopic(Player& player);

}  // namespace qlor::drive
