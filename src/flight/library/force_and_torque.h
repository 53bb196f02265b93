#pragma once

#include "flight/aero/force_and_torque.h"

namespace qlor::Physics {

/// The orbiter's record, shared.
using ForceAndTorque = qlor::ForceAndTorque;

}  // namespace qlor::Physics
