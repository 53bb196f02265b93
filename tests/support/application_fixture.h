#pragma once

#include "app/application_main.h"
#include "app/settings/data_binding.h"
#include "scenes/vehicle/vehicle.h"
#include "support/settings_test.h"

namespace qlor {

class TitleSequence;

/// The controller with the menus, the sky, the terrain, the three landing sites and two title cards due at 1 and
/// 4 s, the titles ending at 6 s on their clock. With `withVehicle` the orbiter is made as at start-up, under the
/// hidden flight root, with its orbiter component handed to the controller.
///
/// A flight prepared by calling `main->PrepareFlight()` is not in GAME: the titles' descent and the menus' view tweens
/// go on moving the floating origin in every frame's update, and the stored turn angle of 180° puts a FINAL approach on
/// the downwind side. Scene axes read after such a frame are the menu's, not the vehicle's; a flight entered with
/// START_FLIGHT, as the game does, has neither.
class ApplicationFixture : public SettingsTest {
protected:
    using State = QlorSettings::PlanetDisplayState;
    using Action = QlorSettings::GlobalActions;
    using SimState = QlorSettings::SimState;
    using Player = QlorSettings::Player;

    explicit ApplicationFixture(bool withVehicle = false);

    /// Through the steady frames that the titles wait for, and past their end.
    void SkipTitles();
    void Fire(Action action) { Binding().FireActionPerformed(action); }
    int SwitchesInto(State state) const;
    /// Long enough for any switch, fade and steady-frame wait to end.
    void Settle() { RunSeconds(5); }

    TitleSequence* titles = nullptr;
    ApplicationMain* main = nullptr;
    UiSwitcher* ui = nullptr;
    Handle<SceneObject> gameScene;
    Vehicle vehicle;  ///< empty without one
};

}  // namespace qlor
