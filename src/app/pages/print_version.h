#pragma once

#include "engine/scene/component.h"

namespace qlor {

/// Writes the application's version into the text element on its object, when it is made.
class PrintVersion final : public Component {
private:
    void OnCreate() override;
};

}  // namespace qlor
