#pragma once

#include "engine/scene/component.h"

namespace qlor {

/// Marks the home page: each showing of it is written to the log, so that a run's log tells when the player came back
/// to the main menu.
class MainMenu final : public Component {
private:
    void OnEnable() override;
};

}  // namespace qlor
