#pragma once

#include "drive/player.h"

namespace qlor::drive {

/// wait, until, expect, report
void AddScriptTopic(Player& player);
/// set, get, action; the application's states and its error counts
void AddApplicationTopic(Player& player);

}  // namespace qlor::drive
