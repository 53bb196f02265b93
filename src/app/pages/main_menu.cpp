/*
 * Writes a log line whenever the home page is enabled.
 */
#include "app/pages/main_menu.h"

#include "engine/core/log.h"

namespace qlor {

void MainMenu::OnEnable() { LogInfo("MainMenu enabled"); }

}  // namespace qlor
