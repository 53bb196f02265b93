#pragma once

#include "app/settings/data_binding.h"
#include "app/settings/qlor_settings.h"

namespace qlor {

/// Loads the settings and creates the DataBinding, so it comes before everything that uses either. It saves them when
/// the application pauses, resumes or quits.
class SettingsManager : public Component {
public:
    QlorSettings settings;

private:
    void OnCreate() override;
    void OnApplicationPaused(bool) override { settings.SavePlayerPrefs(); }
    void OnQuit() override { settings.SavePlayerPrefs(); }

    std::optional<DataBinding> mBinding;
};

}  // namespace qlor
