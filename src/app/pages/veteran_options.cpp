#include "app/pages/veteran_options.h"

#include "app/settings/qlor_settings.h"
#include "engine/scene/scene_object.h"

namespace qlor {

/// The check also brings `enableVeteranOptions` up to date, which unlocks the page's groups.
void VeteranOptions::OnEnable() {
    const bool unlocked = QlorSettings::Root().CheckVeteranOptions();
    if (lockIcon) lockIcon->SetActive(!unlocked);
}

}  // namespace qlor
