#pragma once

#include "engine/scene/component.h"

namespace qlor {

/// Marks one direction of a runway: its object stands at the runway's centre, with +z the landing direction and y up.
class Runway : public Component {};

}  // namespace qlor
