#pragma once

#include "app/settings/settings_manager.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"

namespace qlor {

/// An engine whose scene starts as the game's does: with the floating origin and the settings.
class SettingsTest : public EngineTest {
protected:
    SettingsTest() { AddManagers(); }

    /// Quits, which saves, and starts again.
    void Restart() {
        EngineTest::Restart();
        AddManagers();
    }

    static QlorSettings& Settings() { return QlorSettings::Root(); }
    static DataBinding& Binding() { return *DataBinding::INSTANCE(); }
    static FixedReferenceFrame& Frame() { return *FixedReferenceFrame::INSTANCE(); }

private:
    static void AddManagers() {
        SceneObject::Create("World").Add<FixedReferenceFrame>();
        SceneObject::Create("Settings").Add<SettingsManager>();
    }
};

}  // namespace qlor
