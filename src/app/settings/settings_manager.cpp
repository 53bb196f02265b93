/*
 * Sets the key prefix before loading, since keys are built from it, then creates the binding over
 * the loaded settings.
 */
#include "app/settings/settings_manager.h"

#include "foundation/text/translation.h"

namespace qlor {

void SettingsManager::OnCreate() {
    settings.SetPrefsPrefix("qlor");
    settings.LoadPlayerPrefs();
    mBinding.emplace(settings);
    Translation::SetUserNameSource({this, [this](std::string& name) { name = settings.achievementStorage.userName; }});
}

}  // namespace qlor
